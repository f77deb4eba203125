#pragma once
// The names a disc carries itself (CD-Text): its title, its performer and
// one title per track, in disc order. Empty texts where the disc has none.
#include <QString>
#include <QStringList>

struct DiscText {
    QString title;
    QString performer;
    QStringList trackTitles; // [0] is the disc's first track

    bool isEmpty() const
    {
        if (!title.isEmpty() || !performer.isEmpty())
            return false;
        for (const QString& name : trackTitles)
            if (!name.isEmpty())
                return false;
        return true;
    }
};
