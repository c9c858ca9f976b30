#pragma once

#include <QTableView>

// A read-only grid whose columns fit their caption and the first rows each time the rows change.
class FittedGridView : public QTableView {
    Q_OBJECT
public:
    explicit FittedGridView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;

private:
    void fitColumns();
};
