#include "forms/PageControl.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QStackedWidget>
#include <algorithm>
#include <utility>

namespace vesk {
namespace {

// The gap between a page and the control's left, right and bottom edges.
constexpr int kPageInset = 4;

}  // namespace

TPageControl::TPageControl(QWidget* parent, QSize pageSize)
    : QTabWidget(parent), pageSize_(pageSize) {
    // The style places the page stack; the stack lays out the shown page
    // within its margins, which FitPages sets whenever the stack moves.
    stack_ = findChild<QStackedWidget*>();
    if (stack_) stack_->installEventFilter(this);
    // Shortcuts of the window: QTabWidget itself takes Ctrl+Tab only while
    // the focus is on one of its pages. Shift+Tab arrives as Backtab on some
    // systems and as Shift with Tab on others.
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, step = step] { ShowNeighbour(step); });
    }
}

void TPageControl::ShowNeighbour(int step) {
    // A focused field on the page that goes passes the focus on to the page
    // shown (QStackedWidget does so); focus elsewhere stays.
    if (count() > 0) setCurrentIndex((currentIndex() + step + count()) % count());
}

QRect TPageControl::PageRect() const {
    return QRect(QPoint(kPageInset, height() - kPageInset - pageSize_.height()), pageSize_);
}

bool TPageControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stack_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        FitPages();
    return QTabWidget::eventFilter(watched, event);
}

void TPageControl::FitPages() {
    const QRect area = stack_->geometry();
    const QRect page = PageRect();
    stack_->setContentsMargins(
        std::max(page.left() - area.left(), 0), std::max(page.top() - area.top(), 0),
        std::max(area.right() - page.right(), 0), std::max(area.bottom() - page.bottom(), 0));
}

}  // namespace vesk
