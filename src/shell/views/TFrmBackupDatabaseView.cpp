/*
 * Builds the backup dialog's widgets: a framed grid with the backup path and its 浏览 button, then
 * the file name, and the start and close buttons below. The window is kept above other windows. No
 * button is auto-default, so none becomes the default just by taking focus.
 */
#include "shell/views/TFrmBackupDatabaseView.h"

#include "shell/TFrmBackupDatabase.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBackupDatabaseView::TFrmBackupDatabaseView(TFrmBackupDatabase& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmBackupDatabase"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* frame = new QGroupBox(QStringLiteral("  备 份  "), this);
    auto* g = new QGridLayout(frame);
    auto* path = new QLineEdit(frame);
    path->setObjectName(QStringLiteral("edt_BackupPath"));
    auto* browse = new QPushButton(QStringLiteral(" 浏览 "), frame);
    browse->setObjectName(QStringLiteral("BtnBrowse"));
    browse->setAutoDefault(false);
    auto* name = new QLineEdit(frame);
    name->setObjectName(QStringLiteral("edt_BackupDBName"));
    // The labels span both columns; the path edit sits in column 0 beside the browse button in
    // column 1, and the name edit spans both.
    g->addWidget(new QLabel(QStringLiteral("请指定备份路径："), frame), 0, 0, 1, 2);
    g->addWidget(path, 1, 0);
    g->addWidget(browse, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("请指定备份文件名："), frame), 2, 0, 1, 2);
    g->addWidget(name, 3, 0, 1, 2);
    // both boxes only show what 浏览 chose and the name the clock gives: they look it, not typable
    for (QLineEdit* shown : {path, name}) {
        QPalette p = shown->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        shown->setPalette(p);
        shown->setFocusPolicy(Qt::NoFocus);
    }

    auto* ok = new QPushButton(QStringLiteral(" 开始备份(&S) "), this);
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
    setMinimumWidth(480);
    // Called last, once every named widget exists.
    bindModel();
}
