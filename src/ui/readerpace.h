#pragma once

class QAccessibleEvent;

// What a screen reader is told of the window's changes, and when. A reader speaks what the
// pupil asks for, and a window that ticks ten times a second must not drown it: on a starved
// processor every change told costs the reader and the program a round of questions, and the
// reader falls behind the keys.
//
// A change that follows the user's own act is told at once. A change of a name or a state that
// comes on its own (while ChangesOnTheirOwn lives) is held, the newest of each control's
// winning, and told
// - where the focus is, at most one round every FocusPace, never sooner than FocusPace after
//   the user's last key or click, so that a key's answer is heard before a tick talks over it;
// - elsewhere, one change every TricklePace, the oldest first, so that what a reader reads of
//   the rest of the window is never old for long;
// - at once when the focus comes to the control or into it, before the reader is told of the
//   focus, so that what it reads there is what the window shows.
// A held report of a list's focused row that the focus has left, or a row the keyboard has
// since left, is dropped: the reader follows the keys.
namespace ReaderPace {
// Milliseconds.
constexpr int FocusPace = 500;
constexpr int TricklePace = 500;
} // namespace ReaderPace

// Marks the changes reported while it lives as changes that come on their own: the timer's
// ticks. Nests.
class ChangesOnTheirOwn
{
public:
    ChangesOnTheirOwn();
    ~ChangesOnTheirOwn();
    ChangesOnTheirOwn(const ChangesOnTheirOwn &) = delete;
    ChangesOnTheirOwn &operator=(const ChangesOnTheirOwn &) = delete;
};

// Whether changes on their own are held as above (they are, unless this says otherwise): a
// reader that reads the window at a pace of its own, as a web page's mirror does, is told of
// every change at once, so that it reads together what changed together.
void holdChangesOnTheirOwn(bool hold);

// Tells the reader of the change `event` reports, at once or held as above. An event of any
// other kind than a name, a state or a focused row is always told at once.
void tellReader(QAccessibleEvent &event);

// How many changes are held now, for the tests.
int heldReaderChanges();
