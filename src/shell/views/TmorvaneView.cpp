/*
 * Builds a frameless 520×300 splash window holding the banner picture and a startup message, binds
 * it to the Tmorvane model, and centres it on the primary screen each time it is shown.
 */
#include "shell/views/TmorvaneView.h"

#include "base/ShellTexts.h"
#include "shell/Tmorvane.h"
#include "ui/ScreenBinder.h"
#include "ui/widgets/BannerPicture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TmorvaneView::TmorvaneView(Tmorvane& model) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Tmorvane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new BannerPicture(ShellTexts::AppTitle, QStringLiteral("正在启动，请稍候……"), this));
    setFixedSize(520, 300);
    new ScreenBinder(this, model);
}

void TmorvaneView::showEvent(QShowEvent* event) {
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    QWidget::showEvent(event);
}
