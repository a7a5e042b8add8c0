#pragma once

#include "async/veyl_stream.h"

#include <QList>

namespace veyl::start_cards::readers {

// A stream that gives every listener one empty list at once: what a reader
// delivers when there is no store or nobody is signed in.
template <typename T>
VeylStream<QList<T>> emptyListStream()
{
    return VeylStream<QList<T>>([](typename VeylStream<QList<T>>::OnData onData,
                                   typename VeylStream<QList<T>>::OnError) {
        onData(QList<T>{});
        return VeylSubscription();
    });
}

} // namespace veyl::start_cards::readers
