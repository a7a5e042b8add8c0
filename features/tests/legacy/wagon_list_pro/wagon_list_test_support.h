// What the wagon-list data tests share: the facade's world (store and
// session source registered in the legacy locator, a fixed clock) and the
// debug log as lines.
#pragma once

#include "legacy/compat/legacy_di.h"
#include "legacy/wagon_list_pro/pro_daten.h"

#include "identity/identity.h"
#include "json/veyl_json.h"
#include "store/veyl_store.h"

#include "session_of.h"
#include "switchable_session.h"

#include <QStringList>

#include <memory>

namespace veyl::legacy::wagon_list_pro::testing {

inline VeylMap jsonMap(const char* text)
{
    return VeylJson::parseObject(QString::fromUtf8(text).replace(u'\'', u'"'));
}

inline const VeylValue& at(const VeylMap& map, const char* key)
{
    return map.value(QString::fromUtf8(key));
}

// 2026-03-10 09:15 in Berlin.
inline DateTime fixedNow()
{
    return DateTime::local(2026, 3, 10, 9, 15);
}

// Collects the debug log while it lives.
class LogProbe {
public:
    LogProbe()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&LogProbe::collect);
    }
    ~LogProbe() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }
    // Whether a line begins with the text.
    static bool has(const QString& start)
    {
        for (const QString& line : lines())
            if (line.startsWith(start))
                return true;
        return false;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }
    QtMessageHandler m_previous = nullptr;
};

// Registers the store and a switchable session source for the facade, and
// forgets every registration when it goes.
class FacadeWorld {
public:
    explicit FacadeWorld(VeylStore& store, std::optional<VeylSession> session)
        : sessions(std::move(session))
    {
        compat::LegacyDi::clear();
        compat::LegacyDi::registerSingleton<VeylStore>(&store);
        compat::LegacyDi::registerSingleton<VeylSessionSource>(&sessions);
    }
    ~FacadeWorld() { compat::LegacyDi::clear(); }

    ProDaten daten() const { return ProDaten({}, &fixedNow); }

    veyl::testing::SwitchableSession sessions;
};

} // namespace veyl::legacy::wagon_list_pro::testing
