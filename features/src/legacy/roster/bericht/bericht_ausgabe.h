#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QDate;
class QWidget;

namespace veyl {
class DateTime;
}

namespace veyl::day_document {
class DayData;
}

// The file names of the roster workbooks and the way a finished workbook
// leaves the program: written into the program's temporary folder and opened
// with the program the system associates with workbooks.
namespace veyl::legacy::roster::bericht {

namespace ausgabe {
// One name part made fit for a file name: control characters become blanks,
// < > : / \ | ? * and the double quotation mark "_", runs of blanks one
// blank, trimmed; an empty result reads "Unbekannt".
QString sauber(const QString& text);
} // namespace ausgabe

// "Tagesbericht vom dd.MM.yyyy - <customer> - <place>_HHmmss.xlsx" with the
// customer and place of the day's first shift that is not empty (none:
// "Unbekannt" both).
QString dateinameTag(const QDate& tag, const day_document::DayData* tagesDaten, const DateTime& jetzt);
// "Wochenbericht ab dd.MM.yyyy_HHmmss.xlsx" for the week's first day.
QString dateinameWoche(const QDate& ersterTag, const DateTime& jetzt);

// Where and how a report is delivered; empty members take the program's
// per-user temporary folder, the default program and the screen's snack bar.
struct BerichtAusgabe {
    std::function<QString()> ordner;
    // Opens the file; none on success, else the reason it could not.
    std::function<std::optional<QString>(const QString& pfad)> oeffnen;
    // Shows the orange note on the screen that asked.
    std::function<void(QWidget* context, const QString& text)> melden;
};

// Writes the bytes under the name (through a temporary file renamed when
// complete, replacing a file of that name) and opens the file. A failed
// write throws and leaves no file under the name; a failed opening keeps the
// file and, while `context` is shown, says so in an orange snack bar
// "Datei erstellt, konnte aber nicht geöffnet werden: …". Gives the path.
QString berichtAusgeben(QWidget* context, const QByteArray& bytes, const QString& dateiname,
                        const BerichtAusgabe& umgebung = {});

} // namespace veyl::legacy::roster::bericht
