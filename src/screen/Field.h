#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ScreenModel;

// One control of a screen as the model sees it. The view's widget with the same objectName shows it.
class Field {
public:
    Field(ScreenModel* owner, const char* name);
    Field(ScreenModel* owner, const QString& name);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& name() const { return name_; }

    QString text;
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
    bool checked = false;
    QStringList items; // pick lists
    int itemIndex = -1;
    int maxLength = 0; // 0: no limit
    // Keys the operator may type; others are dropped. Empty: every key.
    std::function<bool(QChar)> acceptKey;

    bool accepts(QChar key) const { return !acceptKey || acceptKey(key); }
    void clear() { text.clear(); }

private:
    ScreenModel* owner_;
    QString name_;
};

// A grid of a screen: the model (a SqlGridModel or QSqlTableModel owned by the screen model)
// and the row the operator is on.
class QAbstractItemModel;
class Grid {
public:
    Grid(ScreenModel* owner, const char* name);
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    const QString& name() const { return name_; }
    const ScreenModel& owner() const { return *owner_; }

    QAbstractItemModel* model = nullptr;
    int currentRow = -1;
    bool enabled = true;
    bool visible = true;
    bool readOnly = true;
    QList<int> hiddenColumns;

private:
    ScreenModel* owner_;
    QString name_;
};
