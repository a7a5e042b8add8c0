#include "regulation.h"

namespace veyl::regulations {

namespace {

// The sort date as an instant: a validity date counts from local midnight.
std::optional<DateTime> sortDateOf(const Regulation& r)
{
    if (r.validFrom && r.validFrom->isValid())
        return DateTime::local(r.validFrom->year(), r.validFrom->month(), r.validFrom->day());
    return r.uploadedAt;
}

} // namespace

int Regulation::compareTo(const Regulation& other) const
{
    const auto mine = sortDateOf(*this);
    const auto theirs = sortDateOf(other);
    if (mine && !theirs)
        return -1;
    if (!mine && theirs)
        return 1;
    if (mine && theirs && !mine->isAtSameMomentAs(*theirs))
        return mine->isAfter(*theirs) ? -1 : 1; // newest first
    return title.compare(other.title);
}

QString Regulation::toString() const
{
    return QStringLiteral("Regulation(") + id + QStringLiteral(", ") + title + QLatin1Char(')');
}

QString HelperNotePdf::toString() const
{
    return QStringLiteral("HelperNotePdf(") + title + QLatin1Char(')');
}

QStringList HelperNote::effectiveCategories() const
{
    return categories.isEmpty() ? QStringList{kDefaultCategory} : categories;
}

HelperNote HelperNote::copyWith(const Changes& changes) const
{
    HelperNote copy = *this;
    if (changes.categories)
        copy.categories = *changes.categories;
    if (changes.isVerified)
        copy.isVerified = *changes.isVerified;
    if (changes.pdfs)
        copy.pdfs = *changes.pdfs;
    return copy;
}

QString HelperNote::toString() const
{
    return QStringLiteral("HelperNote(") + title + QLatin1Char(')');
}

} // namespace veyl::regulations
