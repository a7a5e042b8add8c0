#pragma once

#include "legacy/month_editor/editor_fragen.h"

#include "day_document/day_status.h"
#include "directory/directory_entries.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace veyl {
class VeylIconButton;
namespace prefs {
class Preferences;
}
} // namespace veyl

namespace veyl::legacy::month_editor {

class MonatsEditorSeite;
class TagSpeicherung;

// The copied day of the month editor, shared by every month editor of the
// program, empty at start and never stored: the day form's stored map and
// the day it was copied from.
struct TagesAblage {
    std::optional<VeylMap> tag;
    std::optional<QDate> datum;
};

// The month editor's actions on the chosen employee's days as a whole: a
// day status or a deletion over a range picked in the calendar, all shifts
// of the day cancelled, the standard standby day, copy, paste and delete of
// the day, and the standby company with the roster settings.
//
// The range is written as one guarded transaction of the roster
// administration: every day as just read must still be the stored one, so
// a day changed meanwhile writes nothing at all. Days the roster protects
// (acknowledged, in a locked month, and for a deletion days with billing or
// confirmation data) are left out and named in the message. Cancelling,
// standby and paste change only the day form; the administrator saves it.
class BereichsAktionen : public QObject {
    Q_OBJECT

public:
    struct Umgebung {
        EditorUmgebung editor;
        // The device preferences with the standby company; the registered
        // ones when none.
        ::veyl::prefs::Preferences* einstellungen = nullptr;
        // The page's list of train operating companies (the settings' choice).
        std::function<QList<::veyl::directory::RailwayUndertakingContact>()> evuKontakte;
        // Shows the settings page; `geschlossen` runs once it is gone. The
        // default pushes it onto the page's navigator.
        std::function<void(QWidget* seite, std::function<void()> geschlossen)> seiteOeffnen;
    };

    // `speicherung`: the day save, whose loaded version guards the deletion
    // of the open day; it must outlive this object.
    BereichsAktionen(MonatsEditorSeite& seite, TagSpeicherung& speicherung, Umgebung umgebung,
                     QObject* parent = nullptr);
    ~BereichsAktionen() override;

    // The process-wide copied day.
    static TagesAblage& ablage();

    // Range mode: the status, or off again when it is the mode already;
    // both clear the picked range.
    void modusUmschalten(::veyl::day_document::DayStatus status);
    // Writes the picked range in the range mode.
    [[nodiscard]] QCoro::Task<void> bereichSpeichern();
    // The days as "dd.MM." joined by ", "; beyond 12 the first 12 and
    // " … (<n> Tage)".
    static QString datumsListe(const QList<QDate>& tage);
    // "Auswahl löschen" in delete mode, else "Bereich speichern".
    QString bestaetigungText() const;

    // Day form actions.
    [[nodiscard]] QCoro::Task<void> alleStornieren();
    [[nodiscard]] QCoro::Task<void> bereitschaftSetzen();
    void tagKopieren();
    void tagEinfuegen();
    [[nodiscard]] QCoro::Task<void> tagLoeschenFragen();
    [[nodiscard]] QCoro::Task<void> tagLoeschen();

    // The standby company from the device preferences.
    void standbyEvuLaden();
    const std::optional<QString>& standbyEvu() const { return m_standbyEvu; }
    // The client of a standby shift: the standby company, else the
    // signed-in tenant's id, else empty.
    QString bereitschaftsKunde() const;
    // Opens the roster settings; afterwards reads the standby company and
    // the working-time limits again.
    void einstellungenOeffnen();
    [[nodiscard]] QCoro::Task<void> nachEinstellungen();

    // When the app bar's day actions are enabled.
    bool tagLoeschenMoeglich() const;
    bool tagKopierenMoeglich() const;
    bool tagEinfuegenMoeglich() const;

signals:
    // The day form was replaced (paste, standby): the page refreshes its
    // local choices from the new day.
    void tagErsetzt();

private:
    void melden(const QString& text) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> fragen(EditorFrage frage) const;
    void bereichBeenden();
    void formErsetzen(const VeylMap& tag);

    MonatsEditorSeite* m_seite;
    TagSpeicherung* m_speicherung;
    Umgebung m_umgebung;
    std::optional<QString> m_standbyEvu;
};

// The row above the calendar: the range modes in their status colours
// (the active one filled), standby and "Alle Storno"; hidden while the
// calendar is collapsed. Follows the state by itself.
class BereichsLeiste : public QWidget {
    Q_OBJECT
public:
    BereichsLeiste(MonatsEditorSeite& seite, BereichsAktionen& aktionen, QWidget* parent = nullptr);

    // The mode button of a status (none for a status without one).
    QPushButton* modusKnopf(::veyl::day_document::DayStatus status) const;
    QPushButton* bereitschaftKnopf() const { return m_bereitschaft; }
    QPushButton* stornoKnopf() const { return m_storno; }
    void aktualisieren();

private:
    MonatsEditorSeite* m_seite;
    BereichsAktionen* m_aktionen;
    QMap<int, QPushButton*> m_modi;
    QPushButton* m_bereitschaft = nullptr;
    QPushButton* m_storno = nullptr;
};

// The full-width button that writes the picked range; shown while a range
// start is picked.
class BereichsBestaetigung : public QPushButton {
    Q_OBJECT
public:
    BereichsBestaetigung(MonatsEditorSeite& seite, BereichsAktionen& aktionen, QWidget* parent = nullptr);
    void aktualisieren();

private:
    MonatsEditorSeite* m_seite;
    BereichsAktionen* m_aktionen;
};

// The day actions of the app bar: delete, copy and paste the day, and the
// settings; each enabled as the state allows.
class TagAktionenLeiste : public QWidget {
    Q_OBJECT
public:
    TagAktionenLeiste(MonatsEditorSeite& seite, BereichsAktionen& aktionen, QWidget* parent = nullptr);
    ::veyl::VeylIconButton* loeschenKnopf() const { return m_loeschen; }
    ::veyl::VeylIconButton* kopierenKnopf() const { return m_kopieren; }
    ::veyl::VeylIconButton* einfuegenKnopf() const { return m_einfuegen; }
    ::veyl::VeylIconButton* einstellungenKnopf() const { return m_einstellungen; }
    void aktualisieren();

private:
    MonatsEditorSeite* m_seite;
    BereichsAktionen* m_aktionen;
    ::veyl::VeylIconButton* m_loeschen = nullptr;
    ::veyl::VeylIconButton* m_kopieren = nullptr;
    ::veyl::VeylIconButton* m_einfuegen = nullptr;
    ::veyl::VeylIconButton* m_einstellungen = nullptr;
};

} // namespace veyl::legacy::month_editor
