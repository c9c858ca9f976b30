#pragma once

#include <QWidget>

// The picture of the splash, the main window and the about box: a tea-coloured field with the
// application's title, painted rather than loaded so that it scales to any size.
class BannerPicture : public QWidget {
    Q_OBJECT
public:
    explicit BannerPicture(const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString subtitle_;
};
