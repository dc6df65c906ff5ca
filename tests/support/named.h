#pragma once
// Tests reach a window's controls by their object names, as a user's tools
// would, not through the classes that build them.

#include <QList>
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace test_support {

// The one object of type T named `name` below `root`. A missing or doubled
// name throws, which fails the test that asked.
template <typename T>
T* Named(const QObject& root, const QString& name) {
    const QList<T*> found = root.findChildren<T*>(name);
    if (found.size() != 1)
        throw std::runtime_error(std::to_string(found.size()) + " objects named " +
                                 name.toStdString() + " below " + root.objectName().toStdString());
    return found.front();
}

// A control array's element name: "Option1(3)".
inline QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace test_support
