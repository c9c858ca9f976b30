/*
 * Builds the restore dialog's widgets: a framed grid with the backup file and its 浏览 button, a
 * label for the backup's contents, a warning note, and the start and close buttons below. No
 * button is auto-default, and bindModel is called last, once every named widget exists.
 */
#include "shell/views/TFrmRestoreDatabaseView.h"

#include "shell/TFrmRestoreDatabase.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

TFrmRestoreDatabaseView::TFrmRestoreDatabaseView(TFrmRestoreDatabase& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmRestoreDatabase"));
    auto* frame = new QGroupBox(QStringLiteral("  恢 复  "), this);
    auto* g = new QGridLayout(frame);
    auto* file = new QLineEdit(frame);
    file->setObjectName(QStringLiteral("edt_RestoreFile"));
    // shows what 浏览 chose: it looks it, not typable
    QPalette p = file->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    file->setPalette(p);
    file->setFocusPolicy(Qt::NoFocus);
    auto* browse = new QPushButton(QStringLiteral(" 浏览 "), frame);
    browse->setObjectName(QStringLiteral("BtnBrowse"));
    browse->setAutoDefault(false);
    auto* contents = new QLabel(frame);
    contents->setObjectName(QStringLiteral("lbl_Contents"));
    // Room for four lines of text plus 8 pixels, kept even while the label is empty.
    contents->setMinimumHeight(contents->fontMetrics().lineSpacing() * 4 + 8);
    // Top-left alignment keeps short contents at the top of that space.
    contents->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    g->addWidget(new QLabel(QStringLiteral("备份文件："), frame), 0, 0, 1, 2);
    g->addWidget(file, 1, 0);
    g->addWidget(browse, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("备份内容："), frame), 2, 0, 1, 2);
    g->addWidget(contents, 3, 0, 1, 2);
    // The note warns that restoring replaces all current data, that the current data is saved
    // aside first, and that a new login is needed afterwards.
    auto* note = new QLabel(
        QStringLiteral("恢复会用备份取代当前的全部数据；当前数据先另存一份，恢复后需要重新登录。"), frame);
    note->setWordWrap(true);
    // The note alone gets its own text colour, setting it apart from the labels around it.
    note->setStyleSheet(QStringLiteral("color:#6d5c3d;"));
    g->addWidget(note, 4, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral(" 开始恢复(&R) "), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("  关  闭 (&C) "), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    bindModel();
}
