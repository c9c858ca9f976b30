/*
 * Builds the about box's widgets: a framed 140 by 140 banner picture beside a column of title,
 * version and three contact labels, with a single default 确定 button below. The labels get no text
 * here; they only carry object names, and bindModel is called last, once every named widget
 * exists.
 */
#include "shell/views/TAboutBoxView.h"

#include "shell/TAboutBox.h"
#include "ui/widgets/BannerPicture.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBoxView::TAboutBoxView(TAboutBox& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TAboutBox"));
    auto* frame = new QGroupBox(QStringLiteral("   关于我们   "), this);
    auto* picture = new BannerPicture(QStringLiteral("Vantrel"), QString(), frame);
    picture->setFixedSize(140, 140);

    auto* title = new QLabel(frame);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setBold(true);
    // The title is bold and three points larger than the label's default font.
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    auto* text = new QVBoxLayout;
    text->addWidget(title);
    auto* version = new QLabel(frame);
    version->setObjectName(QStringLiteral("lblVersion"));
    text->addWidget(version);
    for (const char* name : {"lblContact1", "lblContact2", "lblContact3"}) {
        auto* l = new QLabel(frame);
        l->setObjectName(QLatin1String(name));
        text->addWidget(l);
    }
    text->addStretch();

    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(picture);
    // The text column takes the spare width while the picture keeps its fixed size.
    inner->addLayout(text, 1);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    bindModel();
}
