#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>

// A read-only grid of figures worked out by a store rather than read by one statement: captions
// and rows of cells as they show. A number column shows decimal text (money with its decimals)
// and is marked as a number, so that the spreadsheet export writes number cells.
class ValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ValueTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Replaces everything: captions, which of them hold numbers, and the rows.
    void reset(const QStringList& captions, const QList<int>& numberColumns, const QList<QStringList>& rows);
    void clear() { reset(captions_, numberColumns_, {}); }

    int column(const QString& caption) const { return captions_.indexOf(caption); }
    QString text(int row, int column) const;
    QString text(int row, const QString& caption) const { return text(row, column(caption)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList captions_;
    QList<int> numberColumns_;
    QList<QStringList> rows_;
};
