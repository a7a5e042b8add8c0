#pragma once

#include "legacy/compat/ruduvuza.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;

namespace veyl {
class VeylSwitch;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::legacy::roster_admin {

// Writes the tenant's switch "knowledgeVisibleToManagement": the hint about
// missing location and route knowledge when planning.
class KnowledgeVisibilityRepository {
public:
    KnowledgeVisibilityRepository(VeylStore& store, const VeylSessionSource& sessions)
        : m_store(store), m_sessions(sessions)
    {
    }

    // Merges yes, or removes the field for no, in the session tenant's
    // document; KnowledgeVisibilityRejected without owner or admin, before
    // anything is written.
    [[nodiscard]] QCoro::Task<void> set(bool sichtbar);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

// The section "Orts- und Streckenkenntnisse beim Einplanen": reads the
// tenant's switch once when it opens and lets the company's admin or the
// owner change it; everyone else sees it read-only. A failed save shows the
// earlier value again and says so.
class KenntnisPruefungAbschnitt : public QWidget {
    Q_OBJECT
public:
    explicit KenntnisPruefungAbschnitt(compat::Ruduvuza ruduvuza = {}, QWidget* parent = nullptr);

    // None until the tenant's value is read.
    std::optional<bool> wert() const { return m_wert; }
    bool beschaeftigt() const { return m_beschaeftigt; }
    bool darf() const;
    // Switches as the switch does.
    void umschalten(bool neu);

Q_SIGNALS:
    // The shown value or the busy mark changed.
    void geaendert();

private:
    void anzeigen();
    static QCoro::Task<void> ladenLauf(QPointer<KenntnisPruefungAbschnitt> self, compat::Ruduvuza ruduvuza);
    static QCoro::Task<void> speichernLauf(QPointer<KenntnisPruefungAbschnitt> self, compat::Ruduvuza ruduvuza,
                                           bool neu, bool vorher);

    compat::Ruduvuza m_ruduvuza;
    std::optional<bool> m_wert;
    bool m_beschaeftigt = false;

    QStackedWidget* m_stapel = nullptr;
    QWidget* m_nurLesen = nullptr;
    VeylSwitch* m_schalter = nullptr;
};

} // namespace veyl::legacy::roster_admin
