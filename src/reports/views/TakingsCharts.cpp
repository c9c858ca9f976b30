#include "reports/views/TakingsCharts.h"

#include "reports/TFTongji.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QLineSeries>
#include <QPixmap>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {
// Drawing only: the figures themselves are shown as the exact text of each amount.
double yuan(Money m) {
    return double(m.raw()) / double(Money::kScale);
}

QChartView* chartView(QWidget* parent, const char* name) {
    auto* v = new QChartView(new QChart, parent);
    v->setObjectName(QLatin1String(name));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(280, 170);
    v->chart()->legend()->hide();
    v->chart()->setMargins(QMargins(4, 4, 4, 4));
    return v;
}

// A fresh chart in the view (the old one's axes would stay drawn), with this title.
QChart* fresh(QChartView* view, const QString& title) {
    QChart* old = view->chart();
    auto* chart = new QChart;
    chart->legend()->hide();
    // room on the right for half of the last day's label, which is centred on the plot's edge
    chart->setMargins(QMargins(4, 4, 28, 4));
    chart->setTitle(title);
    view->setChart(chart);
    delete old;
    return chart;
}

// A value axis from zero (or the lowest amount below it) up to a little above the highest.
QValueAxis* amountAxis(double low, double high) {
    auto* axis = new QValueAxis;
    low = std::min(0.0, low);
    high = std::max(high, low + 1.0);
    axis->setRange(low, high + (high - low) * 0.1);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->applyNiceNumbers();
    return axis;
}

// A day as the axis names it: without the year, unless the days span more than one.
QString dayFormat(const QDate& first, const QDate& last) {
    return first.addYears(1) > last ? QStringLiteral("MM-dd") : QStringLiteral("yy-MM-dd");
}
} // namespace

TakingsCharts::TakingsCharts(TFTongji& model, QWidget* parent)
    : QWidget(parent), model_(model), days_(chartView(this, "chartDays")), kinds_(chartView(this, "chartKinds")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(days_, 1);
    layout->addWidget(kinds_, 1);
}

void TakingsCharts::redraw() {
    QChart* chart = fresh(days_, model_.dayChartTitle());
    const auto& days = model_.daySeries();
    auto* line = new QLineSeries;
    auto* points = new QScatterSeries; // a single day shows as a point
    points->setMarkerSize(7);
    auto* dayAxis = new QCategoryAxis;
    dayAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    double low = 0, high = 0;
    const int n = int(days.size());
    for (int i = 0; i < n; ++i) {
        const double y = yuan(days[i].amount);
        line->append(i, y);
        points->append(i, y);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    chart->addSeries(line);
    chart->addSeries(points);
    dayAxis->setRange(-0.5, std::max(0.5, n - 0.5));
    QValueAxis* amounts = amountAxis(low, high);
    chart->addAxis(dayAxis, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(points)}) {
        s->attachAxis(dayAxis);
        s->attachAxis(amounts);
    }
    dayAxis_ = dayAxis;
    labelEvery_ = 0;
    labelDays();
    // the width the names have is known once the chart is laid out, and changes with the window
    connect(chart, &QChart::plotAreaChanged, this, &TakingsCharts::labelDays);

    chart = fresh(kinds_, model_.kindChartTitle());
    auto* set = new QBarSet(QString());
    QStringList names;
    low = high = 0;
    for (const SalesStatistics::KindAmount& k : model_.kindSeries()) {
        const double y = yuan(k.amount);
        set->append(y);
        names << k.kind + QStringLiteral("<br>") + k.amount.toFixed2(); // the axis draws its names as HTML
        low = std::min(low, y);
        high = std::max(high, y);
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    auto* kindAxis = new QBarCategoryAxis;
    kindAxis->append(names);
    amounts = amountAxis(low, high);
    chart->addAxis(kindAxis, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(kindAxis);
    bars->attachAxis(amounts);
}

void TakingsCharts::labelDays() {
    const auto& days = model_.daySeries();
    const int n = int(days.size());
    if (!dayAxis_ || n == 0)
        return;
    QChart* chart = days_->chart();
    // before its first layout the chart has no plot area: the view less the amount axis, roughly
    const qreal width = chart->plotArea().width() > 0 ? chart->plotArea().width() : days_->width() - 70.0;
    const QString format = dayFormat(days.front().day, days.back().day);
    // a name's width, with room around it (digits are alike wide)
    const int name =
        QFontMetrics(dayAxis_->labelsFont()).horizontalAdvance(days.back().day.toString(format)) + 16;
    // n names would have width / (n + 1) each
    const int fit = std::max(1, int(width / name) - 1);
    const int every = std::max(1, (n + fit - 1) / fit);
    if (every == labelEvery_)
        return;
    labelEvery_ = every;
    for (const QString& label : dayAxis_->categoriesLabels())
        dayAxis_->remove(label);
    for (int i = (n - 1) % every; i < n; i += every)
        dayAxis_->append(days[i].day.toString(format), i);
}

bool TakingsCharts::savePng(const QString& fileName) {
    return grab().save(fileName, "PNG");
}
