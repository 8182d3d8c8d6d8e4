#pragma once
// Every dialog window stays within the screen it opens on: a dialog larger
// than the screen's free area (a small display, a large scale factor) is made
// as large as that area, centred in it, and its controls are scrolled to,
// keeping the places and sizes the design gave them; one that fits is kept
// within the area where it would otherwise stand partly outside. A dialog whose own
// layout can shrink (Qt's dialogs, a viewer of one memo) is shrunk instead.
// One watcher over the whole application does this for every dialog as it is
// shown, so no dialog has to remember it.
//
//   KitFitDialogsToScreen(); // once, at start-up

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QDialog;
class QScrollArea;

class TKitWindowFit : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Fits one dialog now (what the watcher does as the dialog is shown).
    static void Fit(QDialog *dialog);
    // The scroll area a fitted dialog's controls were moved into; none while
    // the dialog fits the screen as designed.
    static QScrollArea *Scroller(const QDialog *dialog);
    // A fitted dialog that sets a fixed size of its own afterwards gets that
    // size as its design, and is fitted anew.
    static void Redesign(QDialog *dialog);

    // The client size a window of `design` size gets in the free area `room`
    // of its screen with a frame of `frame`: the design where it fits, else
    // cut to the room, with room kept for the scroll bar that the cut in the
    // other direction brings (`scrollBar` wide).
    static QSize FittedSize(const QSize &design, const QRect &room, const QMargins &frame, int scrollBar);
    // The top left corner of a window of that client size centred in the room.
    static QPoint CentredIn(const QSize &client, const QRect &room, const QMargins &frame);
    // The top left corner `at` moved as little as needed to keep such a window
    // within the room (its top left corner first where it cannot fit).
    static QPoint KeptInside(const QPoint &at, const QSize &client, const QRect &room, const QMargins &frame);
};

// Installs the one watcher on the running application (a second call changes
// nothing).
void KitFitDialogsToScreen();
