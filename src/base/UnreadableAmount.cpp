#include "base/UnreadableAmount.h"

namespace {
QString message(const QString& stored) {
    // a long text is cut: the box says what is wrong, not the whole field
    const QString shown = stored.size() > 40 ? stored.left(40) + QStringLiteral("…") : stored;
    return QStringLiteral("数据库中保存的金额[%1]无法读取，本次操作没有执行，请检查数据!").arg(shown);
}
} // namespace

UnreadableAmount::UnreadableAmount(const QString& stored)
    : std::runtime_error(message(stored).toStdString()), stored_(stored) {}

QString UnreadableAmount::text() const {
    return message(stored_);
}
