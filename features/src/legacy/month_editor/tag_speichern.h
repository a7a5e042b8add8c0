#pragma once

#include "legacy/month_editor/editor_fragen.h"

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace veyl::day_document {
class DayData;
}

namespace veyl::shift_documents {
class ShiftDocumentRepository;
}

namespace veyl::legacy::month_editor {

class MonatsEditorSeite;

// The text of a refusal of the roster's guarded day write (changed
// meanwhile, acknowledged, month locked, not removable); none for any other
// failure.
std::optional<QString> tagVerweigertText(std::exception_ptr fehler);

// What the page does with a stored day the day watch delivers.
enum class TagEingang {
    // Replace the day form by it and take its fingerprint as saved version.
    uebernehmen,
    // Keep the form: it holds unsaved edits (or the day is unchanged).
    behalten,
};

// Whether shift papers hang on a shift or one after it.
enum class SchichtPapiere {
    keine,
    vorhanden,
    // The papers could not be read: a removal must not go on.
    nichtGeprueft,
};

// Saving the day form of the month editor into the employee's roster, and
// what keeps that save from losing anyone's work: the day form's
// fingerprint (`fassung`) and the unsaved test, the question before the page
// switches day or employee, the decision on days the live watch delivers,
// and the shift-paper test a shift removal asks first.
//
// The save writes the whole day through the roster administration's guarded
// transaction: the day as the form was loaded from (its "dispoRevision" and
// "updatedAt") must still be the stored one, so a day someone else changed
// meanwhile, an acknowledged day or a locked month writes nothing and the
// form keeps its edits. That loaded version is what `tagEingang` recorded,
// so the page passes every delivered day through it.
class TagSpeicherung : public QObject {
    Q_OBJECT

public:
    // The shift-paper repository; none when papers are not available. The
    // default takes the registered one.
    using PapierQuelle = std::function<std::unique_ptr<::veyl::shift_documents::ShiftDocumentRepository>()>;

    TagSpeicherung(MonatsEditorSeite& seite, EditorUmgebung umgebung, PapierQuelle papiere = {},
                   QObject* parent = nullptr);
    ~TagSpeicherung() override;

    // Writes the day form as an office change (confirmation and
    // acknowledgement withdrawn, per-diem snapshot taken), then updates the
    // month days, the week extras and the saved version.
    [[nodiscard]] QCoro::Task<void> speichern();
    // Computes the day's automatic per diem into the form, unless it holds a
    // manual choice or the amount did not change.
    [[nodiscard]] QCoro::Task<void> vmaSchnappschuss(QDate tag, std::shared_ptr<::veyl::day_document::DayData> form);

    // The day's stored map as JSON text, values without a JSON form as
    // their plain text; equal texts are the same version.
    static QString fassung(const ::veyl::day_document::DayData& tag);
    // A day form and a saved version exist and differ.
    bool ungespeichert() const;

    // Whether papers hang on the shift at the index or on a later one.
    [[nodiscard]] QCoro::Task<SchichtPapiere> papiereAbSchicht(int index);
    // "Unterlagen konnten nicht geprüft werden – bitte erneut versuchen."
    static QString papiereNichtGeprueftText();

    // Asked before the page switches day or employee: true when it may go
    // on (nothing unsaved, saved, or discarded), false to stay.
    [[nodiscard]] QCoro::Task<bool> vorWechsel();

    // The decision for every stored day the page's day watch delivers for
    // the chosen employee and day (none: no document). A day for another
    // day or employee than the form's, or a form without unsaved edits,
    // is taken; unsaved edits are never overwritten: the administrator is
    // asked whether to reload, and `neuLaden` carries the day when he
    // wants it.
    TagEingang tagEingang(const std::optional<VeylMap>& gespeichert);
    // The stored day (none: no document) the form of that version key
    // ("<user id>|<yyyyMMdd>") was loaded from; none when the form is not
    // of that day.
    std::optional<std::optional<VeylMap>> geladenerTag(const QString& schluessel) const;

signals:
    // Replace the day form by this stored day (none: an empty day), as for
    // a day the watch delivered.
    void neuLaden(std::optional<VeylMap> gespeichert);

private:
    struct Geladen {
        QString schluessel;
        std::optional<VeylMap> tag;
    };

    QString aktuellerSchluessel() const;
    void melden(const QString& text) const;
    [[nodiscard]] QCoro::Task<void> neuLadenFragen();
    [[nodiscard]] QCoro::Task<void> schreiben(QString uid, QDate tag, QString schluessel, VeylMap felder,
                                              QString name);

    MonatsEditorSeite* m_seite;
    EditorUmgebung m_umgebung;
    PapierQuelle m_papiere;
    // The stored day the form was loaded from, by its version key.
    std::optional<Geladen> m_geladen;
    // The revision the running or last save of that key will leave.
    std::optional<std::pair<QString, qint64>> m_erwartet;
    // A change of the day held back from a form with unsaved edits.
    std::optional<Geladen> m_zurueckgehalten;
    bool m_frageOffen = false;
};

} // namespace veyl::legacy::month_editor
