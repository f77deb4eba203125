#pragma once
// A transport image as a screen reader sees it: a push button, named by the
// deck, whose Press action is a click.
#include <QAccessibleWidget>

class TransportImage;

class TransportImageAccess final : public QAccessibleWidget {
public:
    explicit TransportImageAccess(TransportImage* image);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TransportImage* image() const;
};
