#include "editable_text.h"

#include "errors/errors.h"

namespace veyl::day_document {

EditableText& EditableText::operator=(const EditableText& other)
{
    if (this != &other)
        setText(other.m_text);
    return *this;
}

void EditableText::setText(const QString& text)
{
    if (m_disposed)
        throw StateError(QStringLiteral("Das Textfeld wurde bereits freigegeben."));
    if (text == m_text)
        return;
    m_text = text;
    // A listener may remove itself; walk a copy.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        listener();
}

int EditableText::addListener(std::function<void()> listener)
{
    const int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void EditableText::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void EditableText::dispose()
{
    m_listeners.clear();
    m_disposed = true;
}

} // namespace veyl::day_document
