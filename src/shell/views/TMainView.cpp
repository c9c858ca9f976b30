/*
 * Builds the main till window over a TMain model: a menu bar of commands, a toolbar of large
 * lettered icons, a banner picture in the centre and a status bar of named labels. Every command
 * is a QAction made by action() with an object name. Later findChild lookups depend on those names
 * and must come after the actions are created: placing the shift-close button, and tying till keys
 * to commands. ScreenBinder and TillKeys are created last. On show the window spans the primary
 * screen's width, and closing it notifies the model.
 */
#include "shell/views/TMainView.h"

#include "base/ShellTexts.h"
#include "shell/TMain.h"
#include "ui/ScreenBinder.h"
#include "ui/TillKeys.h"
#include "ui/widgets/BannerPicture.h"
#include "ui/widgets/GlyphIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

TMainView::TMainView(TMain& model) : QMainWindow(nullptr), model_(model) {
    setObjectName(QStringLiteral("TMain"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    QMenuBar* bar = menuBar();
    bar->addAction(action("mnuCreateCard", QStringLiteral("【建卡】")));
    bar->addAction(action("mnuSale", QStringLiteral("【消费】")));
    bar->addAction(action("mnuReturn", QStringLiteral("【退货】")));
    bar->addAction(action("mnuQuery", QStringLiteral("【查询】")));
    bar->addAction(action("mnuMembers", QStringLiteral("【会员】")));
    bar->addAction(action("mnuRecharge", QStringLiteral("【充值】")));
    bar->addAction(action("mnuRedeem", QStringLiteral("【兑分】")));
    // Submenus carry their own object names, separate from the names of the actions inside them.
    QMenu* count = bar->addMenu(QStringLiteral("【计次卡】"));
    count->setObjectName(QStringLiteral("mnuCountCard"));
    count->addAction(action("mnuServiceItems", QStringLiteral("计次项目定义")));
    count->addAction(action("mnuCountTopUp", QStringLiteral("计次卡充次")));
    count->addAction(action("mnuCountSale", QStringLiteral("计次卡消费")));
    count->addSeparator();
    count->addAction(action("mnuCountQuery", QStringLiteral("计次信息查询")));
    count->addAction(action("mnuCountStatistics", QStringLiteral("计次信息统计")));
    count->addSeparator();
    count->addAction(action("mnuCountReturn", QStringLiteral("计次卡退次")));
    bar->addAction(action("mnuProducts", QStringLiteral("【产品】")));
    bar->addAction(action("mnuStatistics", QStringLiteral("【统计】")));
    bar->addAction(action("mnuReconcile", QStringLiteral("【储值对账】")));
    bar->addAction(action("mnuSettings", QStringLiteral("【设置】")));
    QMenu* import = bar->addMenu(QStringLiteral("【导入】"));
    import->setObjectName(QStringLiteral("mnuImport"));
    import->addAction(action("mnuImportMembers", QStringLiteral("导入会员")));
    import->addAction(action("mnuImportProducts", QStringLiteral("导入产品")));
    bar->addAction(action("mnuPassword", QStringLiteral("【修改密码】")));
    bar->addAction(action("mnuOpenDrawer", QStringLiteral("【开钱箱】")));
    QMenu* about = bar->addMenu(QStringLiteral("【关于】"));
    about->setObjectName(QStringLiteral("mnuAboutMenu"));
    about->addAction(action("mnuPublish", QStringLiteral("【发布信息】")));
    about->addAction(action("mnuUpgrade", QStringLiteral("【升级信息】")));
    about->addSeparator();
    about->addAction(action("mnuAbout", QStringLiteral("【关于】")));
    QMenu* shift = bar->addMenu(QStringLiteral("【交班】"));
    shift->setObjectName(QStringLiteral("mnuShiftMenu"));
    shift->addAction(action("mnuShiftClose", QStringLiteral("交班")));
    shift->addSeparator();
    shift->addAction(action("mnuDayClose", QStringLiteral("日结")));
    shift->addAction(action("mnuShiftList", QStringLiteral("交班记录")));
    bar->addAction(action("mnuExit", QStringLiteral("【退出】")));

    QToolBar* tools = addToolBar(QStringLiteral("ToolBar1"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setFloatable(false);
    // Captions sit under 36×36 icons, and the bar can be neither moved nor floated.
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools->setIconSize(QSize(36, 36));
    // Each entry gives an action name, a UTF-8 caption and an RGB colour for its icon. The array
    // order is the toolbar order.
    const struct {
        const char* name;
        const char* caption;
        QRgb colour;
    } buttons[] = {
        {"tbCreateCard", "建卡", 0x2e7d32},   {"tbSale", "消费", 0xc62828},
        {"tbReturn", "退货", 0x6d4c41},       {"tbQuery", "查询", 0x1565c0},
        {"tbMembers", "会员", 0x00838f},      {"tbRecharge", "充值", 0xef6c00},
        {"tbRedeem", "兑分", 0xad1457},       {"tbCountCard", "计次卡", 0x4527a0},
        {"tbProducts", "产品", 0x558b2f},     {"tbStatistics", "统计", 0x283593},
        {"tbSettings", "设置", 0x455a64},     {"tbBackup", "备份", 0x37474f},
        {"tbRestore", "恢复", 0x5d4037},
        {"tbPassword", "修改密码", 0x8d6e63}, {"tbPublish", "发布信息", 0x0277bd},
        {"tbAbout", "关于", 0x00695c},        {"tbExit", "退出", 0x424242},
    };
    for (const auto& b : buttons) {
        const QString caption = QString::fromUtf8(b.caption);
        QAction* a = action(b.name, caption);
        // The icon shows the caption's first character in the entry's colour; for example, 修改密码
        // gives 修.
        a->setIcon(GlyphIcon::make(caption.left(1), QColor(b.colour)));
        tools->addAction(a);
    }
    // "交班" sits before "退出"
    QAction* shiftClose = action("tbShiftClose", QStringLiteral("交班"));
    shiftClose->setIcon(GlyphIcon::make(QStringLiteral("交"), QColor(0x5d4037)));
    // The tbExit action is looked up by name, so this placement depends on the loop above having
    // created it.
    tools->insertAction(findChild<QAction*>(QStringLiteral("tbExit")), shiftClose);

    setCentralWidget(
        new BannerPicture(ShellTexts::AppTitle, QStringLiteral("会员 · 储值 · 积分 · 计次 · 收银"), this));

    // four panels: the operator, the welcome text (the widest), the store and the database
    for (const char* name : {"sbOperator", "sbWelcome", "sbStore", "sbDatabase"}) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QLatin1String(name));
        const bool welcome = qstrcmp(name, "sbWelcome") == 0;
        // The welcome panel is at least 420 wide and has stretch factor 1, so it alone absorbs
        // spare width. The other three keep a 120 minimum and stretch 0.
        panel->setMinimumWidth(welcome ? 420 : 120);
        statusBar()->addWidget(panel, welcome ? 1 : 0);
    }
    // on the right: the last good backup, and a warning in red when it is too old
    auto* backup = new QLabel(this);
    backup->setObjectName(QStringLiteral("sbBackup"));
    // Permanent widgets sit to the right of the panels and are not hidden by temporary status
    // messages.
    statusBar()->addPermanentWidget(backup);
    auto* warning = new QLabel(this);
    warning->setObjectName(QStringLiteral("sbBackupWarning"));
    warning->setStyleSheet(QStringLiteral("color:#c62828; font-weight:bold;"));
    statusBar()->addPermanentWidget(warning);

    // Created only once every named label and action above exists.
    new ScreenBinder(this, model);

    auto* keys = new TillKeys(this);
    // Each till key is tied to an existing action found by name. For example, the member key
    // triggers tbQuery, the toolbar's query button.
    keys->command(TillKeys::Action::Member, findChild<QAction*>(QStringLiteral("tbQuery")));
    keys->command(TillKeys::Action::Sale, findChild<QAction*>(QStringLiteral("tbSale")));
    keys->command(TillKeys::Action::OpenDrawer, findChild<QAction*>(QStringLiteral("mnuOpenDrawer")));
    // Shift close ("交班"): F12 presses the toolbar's command named TillKeys::ShiftCloseCommand
    keys->command(TillKeys::Action::ShiftClose, findChild<QAction*>(QLatin1String(TillKeys::ShiftCloseCommand)));
}

// Every action is parented to the window. The window owns it, and findChild can then reach it by
// its object name.
QAction* TMainView::action(const char* name, const QString& caption) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    return a;
}

void TMainView::showEvent(QShowEvent* event) {
    // With no primary screen, the size and position are left as they were.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        // The fixed size stops resizing: the full screen width, and a height 30 less than the
        // screen's but never below 200. A 1920×1080 screen gives 1920×1050; a screen 220 high
        // gives 200.
        setFixedSize(g.width(), std::max(200, g.height() - 30));
        move(g.left(), g.top());
    }
    QMainWindow::showEvent(event);
}

void TMainView::closeEvent(QCloseEvent* event) {
    // The base handler runs first. The model is then told of the close every time, with no check
    // on whether the event was accepted.
    QMainWindow::closeEvent(event);
    model_.closed();
}
