/*
 * Builds the settings dialog over a TOptionForm model as a tab widget of nine pages. Six are list
 * pages from listTab: a single-row-selection table plus a DbNavigatorBar given that table's name.
 * The basic, receipt-print and backup pages are form frames, each laid out by settingsPage with
 * its own save button. Widgets are created through named(), so each one that carries data has an
 * object name, and bindModel is called only after all of them exist.
 */
#include "shell/views/TOptionFormView.h"

#include "shell/TOptionForm.h"
#include "ui/widgets/DbNavigatorBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Creates a W under parent with the given object name. The text is applied only when W is a button
// or a QLabel, a choice made at compile time; for other types it is ignored, which is why the
// group box below sets its title separately.
template <class W> W* named(QWidget* parent, const char* name, const QString& text = {}) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_same_v<W, QLabel>)
        w->setText(text);
    return w;
}

// The page is created without a parent and becomes the tab widget's child once addTab adds it.
QWidget* listTab(const char* grid, const QString& note = {}) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* view = named<QTableView>(page, grid);
    // Only whole rows can be selected, one at a time. The last column fills the leftover width,
    // and the row-number header is hidden.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setVisible(false);
    view->setAlternatingRowColors(true);
    layout->addWidget(view);
    layout->addWidget(new DbNavigatorBar(QLatin1String(grid), page));
    // An empty note adds no label at all.
    if (!note.isEmpty())
        layout->addWidget(new QLabel(note, page));
    return page;
}

// a settings tab: its frame, and under it on the right the button that saves the tab
void settingsPage(QWidget* page, QWidget* frame, const char* saveButton) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    // The stretch keeps the frame at the top and the save button at the bottom of the page.
    layout->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(named<QPushButton>(page, saveButton, QStringLiteral("   确   定   ")));
    layout->addLayout(row);
}

// Coloured explanatory text placed beside or under a field.
QLabel* hint(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color:#6d5c3d;"));
    return l;
}
} // namespace

TOptionFormView::TOptionFormView(TOptionForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TOptionForm"));
    auto* tabs = named<QTabWidget>(this, "tabSettings");

    // The note says that permission level 99 means administrator and 1 means salesperson.
    tabs->addTab(listTab("gridAdmin", QStringLiteral("注：操作员权限，99为管理员，1为销售员")),
                 QStringLiteral("操作员管理"));
    tabs->addTab(listTab("gridDaoGou"), QStringLiteral("导购管理"));
    tabs->addTab(listTab("gridStore"), QStringLiteral("店名管理"));
    tabs->addTab(listTab("gridBrand"), QStringLiteral("品牌管理"));
    tabs->addTab(listTab("gridProSort"), QStringLiteral("分类管理"));

    // basic settings
    auto* basic = new QWidget;
    {
        auto* frame = new QGroupBox(QStringLiteral("   基本设置"), basic);
        auto* g = new QGridLayout(frame);
        // Grid columns are right-aligned label, edit and hint; only the hint column stretches (set
        // below).
        g->addWidget(new QLabel(QStringLiteral("兑分设置："), frame), 0, 0, Qt::AlignRight);
        g->addWidget(named<QLineEdit>(frame, "edtCashSeting"), 0, 1);
        g->addWidget(hint(frame, QStringLiteral("最低积分，低于此积分不能兑分。")), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("积分设置："), frame), 1, 0, Qt::AlignRight);
        g->addWidget(named<QLineEdit>(frame, "edtJifenSeting"), 1, 1);
        g->addWidget(hint(frame, QStringLiteral("消费100元，积多少分。")), 1, 2);

        // Each pair of radio buttons has its own group box as parent. Radio buttons are exclusive
        // only among siblings, so the points choice and the amount choice are independent of each
        // other.
        auto* points = new QGroupBox(QStringLiteral("   积分修改   "), frame);
        auto* pl = new QHBoxLayout(points);
        pl->addWidget(named<QRadioButton>(points, "rbJifenModi", QStringLiteral("可以修改")));
        pl->addWidget(named<QRadioButton>(points, "rbJifenFixed", QStringLiteral("不可修改")));
        auto* amount = new QGroupBox(QStringLiteral(" 销售金额修改 "), frame);
        auto* al = new QHBoxLayout(amount);
        al->addWidget(named<QRadioButton>(amount, "rbJinEModi", QStringLiteral("可以修改")));
        al->addWidget(named<QRadioButton>(amount, "rbJinEFixed", QStringLiteral("不可修改")));
        auto* groups = new QHBoxLayout;
        groups->addWidget(points);
        groups->addWidget(amount);
        g->addLayout(groups, 2, 0, 1, 3);
        auto* note = hint(
            frame, QStringLiteral("（用户消费时，积分和金额由程序根据用户自动算出，是否允许操作员修改）"));
        note->setWordWrap(true);
        g->addWidget(note, 3, 0, 1, 3);

        g->addWidget(
            named<QCheckBox>(frame, "chkScan",
                             QStringLiteral("消费时，启用扫码功能。（需要先把所有产品信息录入到数据库）")),
            4, 0, 1, 3);
        // For the same reason, grpFunction's three radio buttons exclude one another but not the
        // pairs above.
        auto* function = named<QGroupBox>(frame, "grpFunction");
        function->setTitle(QStringLiteral("功能选项"));
        auto* fl = new QHBoxLayout(function);
        fl->addWidget(named<QRadioButton>(function, "rbSingle", QStringLiteral("独立软件")));
        fl->addWidget(named<QRadioButton>(function, "rbTwoFunc", QStringLiteral("做为进销存软件前台")));
        fl->addWidget(named<QRadioButton>(function, "rbOtherFunc", QStringLiteral("做为第三方软件前台")));
        g->addWidget(function, 5, 0, 1, 3);
        g->addWidget(
            named<QCheckBox>(frame, "chkContinuousScan",
                             QStringLiteral("连续扫码（扫码后直接加入购买，光标回到编码框；本机设置）")),
            6, 0, 1, 3);
        g->addWidget(named<QCheckBox>(frame, "chk_EnabledCardPwd", QStringLiteral("是否启用卡密码")), 7, 0, 1,
                     3);
        g->addWidget(new QLabel(QStringLiteral("保留小数位："), frame), 8, 0, Qt::AlignRight);
        auto* decimals = named<QLineEdit>(frame, "edtFloatNum");
        // Held to 60 pixels wide, since it takes a short number of decimal places.
        decimals->setMaximumWidth(60);
        g->addWidget(decimals, 8, 1);
        g->setColumnStretch(2, 1);

        settingsPage(basic, frame, "btnSaveBasic");
    }
    tabs->addTab(basic, QStringLiteral("基本设置"));

    tabs->addTab(listTab("gridZhekou"), QStringLiteral("折扣管理"));

    // receipt settings
    auto* print = new QWidget;
    {
        auto* frame = new QGroupBox(QStringLiteral(" 小票打印设置 "), print);
        auto* g = new QGridLayout(frame);
        g->addWidget(named<QCheckBox>(frame, "chkAutoPrint", QStringLiteral("消费收款后，自动打印小票")), 0,
                     0, 1, 2);
        g->addWidget(named<QLabel>(frame, "lblPrintCount", QStringLiteral("默认打印份数：")), 1, 0,
                     Qt::AlignRight);
        auto* count = named<QLineEdit>(frame, "edt_PrintCount");
        count->setMaximumWidth(80);
        g->addWidget(count, 1, 1, Qt::AlignLeft);

        auto* width = new QGroupBox(QStringLiteral("打印纸宽度"), frame);
        auto* wl = new QHBoxLayout(width);
        wl->addWidget(named<QRadioButton>(width, "rb58mm", QStringLiteral("58 mm")));
        wl->addWidget(named<QRadioButton>(width, "rb80mm", QStringLiteral("80 mm")));
        wl->addStretch();
        g->addWidget(width, 2, 0, 1, 2);

        auto* content = new QGroupBox(QStringLiteral(" 打印内容 "), frame);
        auto* cl = new QGridLayout(content);
        cl->addWidget(new QLabel(QStringLiteral("标题  ："), content), 0, 0, Qt::AlignRight);
        cl->addWidget(named<QLineEdit>(content, "biaoti"), 0, 1);
        const char* footers[] = {"piaowei1", "piaowei2", "piaowei3", "piaowei4", "piaowei5"};
        // The five footer rows follow the title in rows 1 to 5, labelled by their 1-based number.
        // For example, i = 0 puts 票尾1 and piaowei1 on row 1.
        for (int i = 0; i < 5; ++i) {
            cl->addWidget(new QLabel(QStringLiteral("票尾%1：").arg(i + 1), content), i + 1, 0,
                          Qt::AlignRight);
            cl->addWidget(named<QLineEdit>(content, footers[i]), i + 1, 1);
        }
        g->addWidget(content, 3, 0, 1, 2);

        auto* drawer = new QGroupBox(QStringLiteral(" 钱箱 "), frame);
        auto* dl = new QGridLayout(drawer);
        // The drawer grid has four columns: label, pulse edit, label, interval edit. Only the last
        // column stretches, so both edits stay narrow and left-aligned.
        dl->addWidget(named<QCheckBox>(drawer, "chkDrawer", QStringLiteral("收款有现金时，打开钱箱")), 0, 0, 1, 4);
        dl->addWidget(new QLabel(QStringLiteral("钱箱接口："), drawer), 1, 0, Qt::AlignRight);
        auto* pins = new QHBoxLayout;
        // The two pin choices are siblings under the drawer box, so at most one of them can be
        // checked.
        pins->addWidget(named<QRadioButton>(drawer, "rbDrawerPin2", QStringLiteral("2 脚")));
        pins->addWidget(named<QRadioButton>(drawer, "rbDrawerPin5", QStringLiteral("5 脚")));
        pins->addStretch();
        dl->addLayout(pins, 1, 1, 1, 3);
        dl->addWidget(new QLabel(QStringLiteral("脉冲(毫秒)："), drawer), 2, 0, Qt::AlignRight);
        auto* on = named<QLineEdit>(drawer, "edtDrawerOnMs");
        on->setMaximumWidth(80);
        dl->addWidget(on, 2, 1, Qt::AlignLeft);
        dl->addWidget(new QLabel(QStringLiteral("间隔(毫秒)："), drawer), 2, 2, Qt::AlignRight);
        auto* off = named<QLineEdit>(drawer, "edtDrawerOffMs");
        off->setMaximumWidth(80);
        dl->addWidget(off, 2, 3, Qt::AlignLeft);
        dl->setColumnStretch(3, 1);
        g->addWidget(drawer, 4, 0, 1, 2);
        g->setColumnStretch(1, 1);

        settingsPage(print, frame, "btnSavePrint");
    }
    tabs->addTab(print, QStringLiteral("打印设置"));

    // automatic backups, kept in this till's settings file
    auto* backup = new QWidget;
    {
        auto* frame = new QGroupBox(QStringLiteral(" 自动备份设置 "), backup);
        auto* g = new QGridLayout(frame);
        auto* when = new QGroupBox(QStringLiteral("自动备份"), frame);
        auto* wl = new QGridLayout(when);
        // The three backup modes share the when box, so only one can be checked. The daily mode's
        // time edit sits beside it in the same row.
        wl->addWidget(named<QRadioButton>(when, "rbBackupOff", QStringLiteral("不自动备份")), 0, 0, 1, 3);
        wl->addWidget(named<QRadioButton>(when, "rbBackupOnExit", QStringLiteral("退出程序时备份")), 1, 0, 1,
                      3);
        wl->addWidget(named<QRadioButton>(when, "rbBackupDaily", QStringLiteral("每天定时备份，时间：")), 2,
                      0);
        auto* time = named<QLineEdit>(when, "edtBackupTime");
        time->setMaximumWidth(80);
        wl->addWidget(time, 2, 1);
        wl->addWidget(hint(when, QStringLiteral("（时:分，例如 22:30）")), 2, 2);
        wl->setColumnStretch(2, 1);
        g->addWidget(when, 0, 0, 1, 3);

        g->addWidget(new QLabel(QStringLiteral("备份文件夹："), frame), 1, 0, Qt::AlignRight);
        auto* folder = named<QLineEdit>(frame, "edtBackupFolder");
        // shows what 浏览 chose: it looks it, not typable
        QPalette p = folder->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        folder->setPalette(p);
        folder->setFocusPolicy(Qt::NoFocus);
        g->addWidget(folder, 1, 1);
        auto* browse = named<QPushButton>(frame, "btnBackupFolder", QStringLiteral(" 浏览 "));
        // Auto-default is off so that focusing 浏览 does not make Enter press it.
        browse->setAutoDefault(false);
        g->addWidget(browse, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("保留份数："), frame), 2, 0, Qt::AlignRight);
        auto* keep = named<QLineEdit>(frame, "edtBackupKeep");
        keep->setMaximumWidth(80);
        g->addWidget(keep, 2, 1, Qt::AlignLeft);
        // The note says that after each checked automatic backup only the newest copies named
        // VTR_Backup_date_time are kept, and other files are not deleted.
        auto* note = hint(frame, QStringLiteral("（每次自动备份检查无误后，只保留最新的几份；文件名为 "
                                                "VTR_Backup_日期_时间，其他文件不会被删除。本机设置）"));
        note->setWordWrap(true);
        g->addWidget(note, 3, 0, 1, 3);
        g->setColumnStretch(1, 1);

        settingsPage(backup, frame, "btnSaveBackup");
    }
    tabs->addTab(backup, QStringLiteral("备份设置"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // Initial size only; the user can still resize the dialog.
    resize(760, 660);
    bindModel();
}
