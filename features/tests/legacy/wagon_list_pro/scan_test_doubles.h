// Test doubles of the scan tests: a photo scanner that hands out queued
// results and an AI gateway that answers from a script.
#pragma once

#include "legacy/wagon_list_pro/pro_scan.h"

#include "ai/veyl_ai_gateway.h"

#include <QList>

#include <deque>
#include <functional>

namespace veyl::legacy::wagon_list_pro::testing {

// Hands out the queued results in order, then none (cancelled); records the
// scan kinds it was opened for.
class QueueScanner : public VeylFotoScanner {
public:
    QCoro::Task<std::optional<ScanErgebnis>> scannen(QPointer<QWidget>, ScanType type, QStringList, bool) override
    {
        opened.append(type);
        if (results.empty())
            co_return std::nullopt;
        std::optional<ScanErgebnis> r = results.front();
        results.pop_front();
        co_return r;
    }
    std::deque<std::optional<ScanErgebnis>> results;
    QList<ScanType> opened;
};

// Answers from a script: a text, or a failure thrown in place of an answer.
class KiScriptGateway final : public VeylAiGateway {
public:
    using Step = std::function<QString()>;
    std::deque<Step> script;
    QList<VeylAiRequest> requests;

    void answer(const QString& text)
    {
        script.push_back([text] { return text; });
    }
    template <typename E>
    void fail(E error)
    {
        script.push_back([error]() -> QString { throw error; });
    }

    QCoro::Task<QString> generate(VeylAiRequest request) override
    {
        requests << request;
        if (script.empty())
            co_return QString();
        Step step = std::move(script.front());
        script.pop_front();
        co_return step();
    }
};

} // namespace veyl::legacy::wagon_list_pro::testing
