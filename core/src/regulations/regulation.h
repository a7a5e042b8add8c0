#pragma once

#include "time/date_time.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QList>

#include <optional>

namespace veyl::regulations {

// An entry of the regulations library: a company rule or instruction, maybe
// with a PDF, that employees may have to acknowledge in this edition.
struct Regulation {
    QString id;
    QString title;
    QString description;
    // Address of the document; empty when there is none.
    QString pdfUrl;
    // The edition; empty when absent.
    QString version;
    std::optional<DateTime> uploadedAt;
    std::optional<QDate> validFrom;
    bool isVisible = true;
    std::optional<bool> acknowledgementRequired;

    bool hasDocument() const { return !pdfUrl.trimmed().isEmpty(); }

    // Library order: newest first by validity date (upload time when there is
    // none), undated ones last, then by title. Negative, 0 or positive.
    int compareTo(const Regulation& other) const;

    QString toString() const;

    // Identity by id.
    bool operator==(const Regulation& other) const { return id == other.id; }
};

// A PDF attached to a helper note.
struct HelperNotePdf {
    QString url;
    QString title;
    QString description;
    QString tableOfContents;

    QString toString() const;
    bool operator==(const HelperNotePdf&) const = default;
};

// An entry of the wagon inspectors' helper lexicon.
struct HelperNote {
    // The category of a note that names none.
    static inline const QString kDefaultCategory = QStringLiteral("Allgemein");

    QString id;
    // The author; empty when absent.
    QString userId;
    QString title;
    QStringList categories;
    QString content;
    QString source;
    std::optional<DateTime> timestamp;
    QStringList imageUrls;
    QList<HelperNotePdf> pdfs;
    bool isVerified = false;

    // The categories to file the note under: its own, or "Allgemein".
    QStringList effectiveCategories() const;

    struct Changes {
        std::optional<QStringList> categories;
        std::optional<bool> isVerified;
        std::optional<QList<HelperNotePdf>> pdfs;
    };
    // Only categories, the verified flag and the PDFs can change.
    HelperNote copyWith(const Changes& changes) const;

    QString toString() const;
};

} // namespace veyl::regulations
