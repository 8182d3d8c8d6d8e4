#pragma once
// The link between a button and a QAction: the button shows the action's
// caption, enabled and visible state and hint, follows every change of them,
// and a click with no handler of the button's own runs the action. What the
// button does with the action's icon and checked state is its own (Glyph,
// Checked callbacks).
//
//     btn->SetAction(act_search);   // caption "조 회", the icon as glyph

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

class QAction;

class TKitActionLink : public QObject
{
    Q_OBJECT
public:
    // What the button takes from its action; a callback left empty is not used.
    struct Client
    {
        std::function<void(const QString &)> Caption;
        std::function<void(bool)> Enabled;
        std::function<void(bool)> Visible;
        std::function<void(const QString &)> Hint;
        std::function<void(bool)> Checked;
        std::function<void(const QAction &)> Glyph;
    };

    TKitActionLink(QObject *owner, Client client);

    QAction *Action() const { return FAction; }
    // Links the action (nullptr unlinks) and takes its state at once. A
    // destroyed action unlinks itself.
    void SetAction(QAction *action);
    // Runs the action; false when none is linked or it is disabled.
    bool Execute();

    // The action's icon as a glyph: an image of the icon's size (16 x 16 when
    // it names none) filled with magenta and the icon drawn at (0, 0); a null
    // image when the action has no icon.
    static QImage ActionGlyph(const QAction &action);
    static constexpr QRgb GlyphBackground = 0xFFFF00FF;

private:
    void Update();

    Client FClient;
    QPointer<QAction> FAction;
    QMetaObject::Connection FChanged, FToggled;
};
