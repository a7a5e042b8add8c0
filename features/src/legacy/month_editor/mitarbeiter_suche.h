#pragma once

#include "legacy/compat/app_user.h"

#include "time/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylLocalizations;
}

namespace veyl::legacy::roster_admin {
class DienstplanVerwaltungDaten;
}

namespace veyl::legacy::month_editor {

// The label of a role key ("dispatcher" → "Disposition"; unknown keys as they are).
using RollenName = std::function<QString(const QString&)>;
// The catalogue's role labels, as the role switcher shows them.
RollenName rollenNamenAus(const VeylLocalizations& texte);

// The searchable texts of an account: the display name (empty when missing),
// then for each distinct role key, first of the stored list and then of the
// role set, the key and its label.
QStringList mitarbeiterSuchfelder(const compat::AppUser& konto, const RollenName& rollenName);

// The accounts of which every word of the search lies in one of their texts,
// ignoring case and accents ("ü" found by "u" and "ue"), in list order. No
// words: the list unchanged.
QList<compat::AppUser> mitarbeiterFiltern(const QList<compat::AppUser>& konten, const QString& suche,
                                          const RollenName& rollenName);

// Whether the window shows the employee list (at least 1100 wide).
bool mitarbeiterListeSichtbar(int fensterBreite);

// The neighbour of the selected account in `liste`, wrapping at both ends;
// the last for a negative step or the first otherwise when the selected one
// is not in the list; none for an empty list.
std::optional<compat::AppUser> naechsterMitarbeiter(const QList<compat::AppUser>& liste, const QString& ausgewaehltId,
                                                   int schritt);

// The employee list of the month editor: title with the match count, the
// search field, the hint when the search hides the selected employee, one
// row per match or the empty-result panel. The page owns the accounts and
// the selection and passes them in; the list reports taps, steps and the
// search text. Inside the field arrow down and up move the selection and
// Enter picks the first match only while the selected employee is hidden.
class MitarbeiterListe : public QWidget {
    Q_OBJECT
public:
    MitarbeiterListe(roster_admin::DienstplanVerwaltungDaten& daten, QWidget* parent = nullptr);
    ~MitarbeiterListe() override;

    // None until the first list of accounts arrives (a progress indicator shows).
    void setKonten(std::optional<QList<compat::AppUser>> konten);
    void setAuswahl(compat::AppUser ausgewaehlt, DateTime tag);

    QString suche() const;
    // The accounts shown for the current search.
    QList<compat::AppUser> treffer() const;
    // Whether the trimmed search is not empty and hides the selected employee.
    bool auswahlVerborgen() const;

    // Empties the field and shows the whole list again.
    void sucheLeeren();
    // Focus into the field with its whole text selected.
    void sucheFokussieren();

signals:
    void mitarbeiterGewaehlt(const veyl::compat::AppUser& konto);
    // Arrow down (+1) or up (-1) inside the field.
    void schrittGewuenscht(int schritt);
    void sucheGeaendert(const QString& suche);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void neuAufbauen();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace veyl::legacy::month_editor
