#pragma once

// What the privacy tests share: a store whose reads and writes can fail and
// that counts reads by path, Anna's session, and finding open dialogs.

#include "identity/identity.h"
#include "store/memory_store.h"

#include "errors/errors.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>

namespace veyl::testing {

class PrivacyTestStore : public MemoryStore {
public:
    bool failReads = false;
    bool failWrites = false;
    QStringList readPaths;

protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        readPaths.append(path);
        if (failReads)
            throw StateError(QStringLiteral("offline"));
        return MemoryStore::rawGet(std::move(path), std::move(id));
    }
    QCoro::Task<void> rawTransaction(RawHandler handler) override
    {
        if (failWrites)
            throw StateError(QStringLiteral("Schreiben verweigert"));
        return MemoryStore::rawTransaction(std::move(handler));
    }
};

inline VeylSession privacyAnna(const char* tenant = "betrieb")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QStringLiteral("anna")), {VeylRole::driver});
}

// The visible dialog with that object name, or null.
inline QDialog* openDialog(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->objectName() == name && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace veyl::testing
