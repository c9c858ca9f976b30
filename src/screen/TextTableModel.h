#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A read-only grid of texts that a screen holds in memory (a file's first rows, a list of
// problems), for rows that come from no statement.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // firstRow: the number the first row is shown with (a file's rows keep their numbers in the file)
    void setRows(const QStringList& captions, const QList<QStringList>& rows, int firstRow = 1);
    void clear() { setRows({}, {}); }
    const QStringList& captions() const { return captions_; }
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList captions_;
    QList<QStringList> rows_;
    int firstRow_ = 1;
};
