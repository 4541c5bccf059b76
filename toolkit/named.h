#pragma once

#include <QString>

#include <utility>

// A new widget (or any QObject) carrying its control name as objectName:
//   auto *find = named<QPushButton>("Command1", QStringLiteral("查询"), this);
template <class T, class... Args> T *named(const QString &name, Args &&...args) {
    auto *object = new T(std::forward<Args>(args)...);
    object->setObjectName(name);
    return object;
}
