#include "controls/panels/KitWindowFit.h"

#include "controls/panels/KitAlignLayout.h"
#include "controls/panels/KitAppWide.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

const char *const ScrollerName = "kitFitScroller";
const char *const DesignSizeProperty = "kitDesignSize";
const char *const CheckedFrameProperty = "kitFrameChecked";
const char *const FitMaximumProperty = "kitFitMaximum";

QMargins frameOf(const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

// The frame the window system draws around the dialog: its own once known,
// before that the frame of the window it opens over, or of the active one.
QMargins expectedFrame(const QDialog *dialog)
{
    QMargins frame = frameOf(dialog);
    if (frame.isNull() && dialog->parentWidget())
        frame = frameOf(dialog->parentWidget()->window());
    if (frame.isNull())
        frame = frameOf(QApplication::activeWindow());
    return frame;
}

// The screen the dialog opens on: that of the window it belongs to.
QScreen *screenOf(const QDialog *dialog)
{
    if (const QWidget *owner = dialog->parentWidget())
        if (QScreen *screen = owner->window()->screen())
            return screen;
    return dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
}

// Where the dialog's frame would stand: where it was put, or else over the
// middle of the window it belongs to (of the screen when that is not shown).
QPoint placeOf(const QDialog *dialog, const QMargins &frame)
{
    if (dialog->testAttribute(Qt::WA_Moved))
        return dialog->pos();
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : screenOf(dialog)->availableGeometry();
    const QSize outer(dialog->width() + frame.left() + frame.right(), dialog->height() + frame.top() + frame.bottom());
    return QPoint(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
}

// The dialog's controls move into a body of the design size inside a scroll
// area that fills the dialog. Docked controls are docked again in the order
// they were, so the body lays them out as the dialog did; the others keep
// their geometry. The control that is to get the focus keeps it.
QScrollArea *wrapInScroller(QDialog *dialog, const QSize &design)
{
    auto *align = qobject_cast<TKitAlignLayout *>(dialog->layout());
    QList<std::pair<QWidget *, TAlign>> docked;
    if (align)
        for (int i = 0; i < align->count(); ++i)
            if (QWidget *w = align->itemAt(i)->widget())
                docked.append({w, align->align(w)});
    QWidget *focus = dialog->focusWidget();

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("kitFitBody"));
    body->setContentsMargins(dialog->contentsMargins());
    body->resize(design);
    const QObjectList children = dialog->children();
    for (QObject *child : children) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        const QRect place = w->geometry();
        const bool hidden = w->isHidden();
        w->setParent(body);
        w->setGeometry(place);
        w->setVisible(!hidden);
    }
    for (const auto &[w, how] : std::as_const(docked))
        SetAlign(w, how);
    if (!docked.isEmpty())
        TKitAlignLayout::of(body)->realign();

    auto *scroller = new QScrollArea(dialog);
    scroller->setObjectName(QString::fromLatin1(ScrollerName));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(false);
    scroller->setWidget(body);
    dialog->setContentsMargins(0, 0, 0, 0);
    SetAlign(scroller, alClient);
    scroller->show();
    if (focus && body->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
    return scroller;
}

} // namespace

QSize TKitWindowFit::FittedSize(const QSize &design, const QRect &room, const QMargins &frame, int scrollBar)
{
    const QSize space(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    const bool cutWidth = design.width() > space.width();
    const bool cutHeight = design.height() > space.height();
    QSize size = design.boundedTo(space);
    // A bar across the bottom takes height, a bar down the side width.
    if (cutHeight && !cutWidth)
        size.setWidth(std::min(space.width(), design.width() + scrollBar));
    if (cutWidth && !cutHeight)
        size.setHeight(std::min(space.height(), design.height() + scrollBar));
    return size;
}

QPoint TKitWindowFit::CentredIn(const QSize &client, const QRect &room, const QMargins &frame)
{
    const QSize outer(client.width() + frame.left() + frame.right(), client.height() + frame.top() + frame.bottom());
    return QPoint(room.x() + std::max(0, (room.width() - outer.width()) / 2),
                  room.y() + std::max(0, (room.height() - outer.height()) / 2));
}

QPoint TKitWindowFit::KeptInside(const QPoint &at, const QSize &client, const QRect &room, const QMargins &frame)
{
    const QSize outer(client.width() + frame.left() + frame.right(), client.height() + frame.top() + frame.bottom());
    return QPoint(std::max(room.left(), std::min(at.x(), room.x() + room.width() - outer.width())),
                  std::max(room.top(), std::min(at.y(), room.y() + room.height() - outer.height())));
}

QScrollArea *TKitWindowFit::Scroller(const QDialog *dialog)
{
    return dialog->findChild<QScrollArea *>(QString::fromLatin1(ScrollerName), Qt::FindDirectChildrenOnly);
}

void TKitWindowFit::Fit(QDialog *dialog)
{
    QScreen *screen = screenOf(dialog);
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = expectedFrame(dialog);
    QScrollArea *scroller = Scroller(dialog);
    const QSize design = scroller ? dialog->property(DesignSizeProperty).toSize() : dialog->size();
    // A layout of Qt's kind shrinks its controls with the dialog, as far as
    // they let it: no scroll bars then.
    QLayout *own = dialog->layout();
    const bool shrinks = own && !qobject_cast<TKitAlignLayout *>(own);
    const int bar = shrinks ? 0 : dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dialog);
    const QSize size = FittedSize(design, room, frame, bar);
    if (size == design && !scroller) {
        // As designed: over the middle of the window it belongs to, as Qt
        // places a dialog, or where it was put, but never past the room.
        dialog->move(KeptInside(placeOf(dialog, frame), size, room, frame));
        return;
    }

    if (!shrinks && !scroller) {
        dialog->setProperty(DesignSizeProperty, design);
        wrapInScroller(dialog, design);
    }
    if (!shrinks) {
        dialog->setMinimumSize(QSize(0, 0));
        dialog->setMaximumSize(design + QSize(bar, bar));
        dialog->setProperty(FitMaximumProperty, dialog->maximumSize());
    }
    dialog->resize(size);
    dialog->move(CentredIn(dialog->size(), room, frame));
}

void TKitWindowFit::Redesign(QDialog *dialog)
{
    // A fixed width or height the dialog's own code set is its new design
    // there (a dialog that folds a part of itself away, or shows it).
    QSize design = dialog->property(DesignSizeProperty).toSize();
    if (dialog->minimumWidth() == dialog->maximumWidth())
        design.setWidth(dialog->maximumWidth());
    if (dialog->minimumHeight() == dialog->maximumHeight())
        design.setHeight(dialog->maximumHeight());
    dialog->setProperty(DesignSizeProperty, design);
    Scroller(dialog)->widget()->resize(design);
    Fit(dialog);
}

bool TKitWindowFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && Scroller(dialog)
            && dialog->maximumSize() != dialog->property(FitMaximumProperty).toSize())
            Redesign(dialog);
        return false;
    }

    // Shown: before the window system places it. Activated: the real frame
    // is known by then and may be larger than the one expected.
    const bool shown = event->type() == QEvent::Show && !event->spontaneous();
    if (shown || event->type() == QEvent::WindowActivate) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow()) {
            if (shown) {
                dialog->setProperty(CheckedFrameProperty, false);
                Fit(dialog);
            } else if (!dialog->property(CheckedFrameProperty).toBool()) {
                // Once per showing: a dialog the user moved stays where he put it.
                dialog->setProperty(CheckedFrameProperty, true);
                QScreen *screen = screenOf(dialog);
                if (screen && !screen->availableGeometry().contains(dialog->frameGeometry()))
                    Fit(dialog);
            }
        }
    }
    return false;
}

void KitFitDialogsToScreen()
{
    // Installing the same watcher again only moves it to the front.
    qApp->installEventFilter(KitAppWide<TKitWindowFit>());
}
