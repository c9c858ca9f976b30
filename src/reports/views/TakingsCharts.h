#pragma once

#include <QWidget>

class QCategoryAxis;
class QChartView;
class TFTongji;

// The statistics' two charts, one above the other: the amount of each day as a line and the amount of
// each kind (cash and card, or recharges and withdrawals) as bars, drawn from the series the
// screen model computed. The figures are written on the chart exactly as the totals show them.
class TakingsCharts : public QWidget {
    Q_OBJECT
public:
    TakingsCharts(TFTongji& model, QWidget* parent);

    // Draws the model's series again.
    void redraw();
    // Both charts as one PNG picture; false when the file cannot be written.
    bool savePng(const QString& fileName);

private:
    // Names every so many days, counted back from the last, as many as the axis's width shows whole:
    // the axis gives each name an equal share of its width and cuts a longer name short.
    void labelDays();

    TFTongji& model_;
    QChartView* days_;
    QChartView* kinds_;
    QCategoryAxis* dayAxis_ = nullptr;
    int labelEvery_ = 0; // the days between two names on dayAxis_
};
