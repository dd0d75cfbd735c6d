#pragma once

#include <QMMusic/finders/BoardBase.h>
#include <QMMusic/finders/GuitarBoard.h>
#include <QMMusic/finders/PianoBoard.h>

#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>
#include <type_traits>

namespace BoardTests {

// One board as the tests see it: the real widget, plus a look at the note it highlights and at
// its note lists. The fingerboards, the guitar board and the keyboard have no common base, so
// each is wrapped alike.
class BoardProbe
{
public:
    virtual ~BoardProbe() = default;
    virtual QWidget* widget() = 0;
    virtual QString noteAt(int x, int y) const = 0;
    virtual QString currentNote() const = 0;
    // Display forms; empty for the keyboard.
    virtual QVector<QString> trainingNotes() const = 0;
    // The picture files the board loads its highlights from, one per note.
    virtual QStringList highlightFiles() const = 0;
    virtual void setNote(const QString& note, int accidental) = 0;
    virtual void nextNote() = 0;
    virtual void setInTraining(bool training) = 0;
    virtual QPixmap trainingMask(const QPixmap& highlight) const = 0;
};

template <typename Board>
class Probe : public Board, public BoardProbe
{
    static constexpr bool IsKeyboard = std::is_same_v<Board, QMMusic::PianoBoard>;

public:
    explicit Probe(QWidget* host) : Board(host) {}
    QWidget* widget() override { return this; }
    QString noteAt(int x, int y) const override { return Board::noteAt(x, y); }
    QString currentNote() const override { return this->Board::currentNote; }
    QVector<QString> trainingNotes() const override
    {
        if constexpr (IsKeyboard)
            return {};
        else
            return this->Board::trainingNotes;
    }
    QStringList highlightFiles() const override { return this->highlightPictures.values(); }
    void setNote(const QString& note, int accidental) override { this->slotSetNote(note, accidental); }
    void nextNote() override
    {
        if constexpr (!IsKeyboard)
            this->slotNextNote();
    }
    void setInTraining(bool training) override
    {
        if constexpr (!IsKeyboard)
            this->slotSetInTraining(training);
    }
    QPixmap trainingMask(const QPixmap& highlight) const override
    {
        if constexpr (IsKeyboard)
            return highlight;
        else
            return Board::trainingMask(highlight);
    }
};

// A board inside a plain host window, as boards live inside the pages that lay them out. The
// host owns the board.
class HostedBoard
{
public:
    HostedBoard(std::unique_ptr<QWidget> host, BoardProbe* board) : m_host(std::move(host)), m_board(board) {}
    BoardProbe* operator->() const { return m_board; }
    BoardProbe& operator*() const { return *m_board; }
    QWidget* host() const { return m_host.get(); }

private:
    std::unique_ptr<QWidget> m_host;
    BoardProbe* m_board = nullptr;
};

// "Guitar", "Ukulele", "Violin", "Bass", "Balalaika", "Banjo", "Mandolin" or "Piano".
HostedBoard makeBoard(const QString& name);
// The seven fingerboards, guitar first.
QStringList fingerboardNames();

// Gives a board inside a host this width (its height follows) without putting it on screen: a
// widget that is not shown takes its new size only when it is.
void resizeUnseen(QWidget* board, int width);
// Shows the board's host with the board at this width and waits until it is on screen.
bool showAtWidth(BoardProbe& board, int width);
// Clicks the board at a widget pixel.
void press(BoardProbe& board, const QPoint& pixel);

// The absolute path the pool reports for a sample file in the resources folder.
QString absoluteSamplePath(const QString& fileName);

// Runs [first, last] of the columns that are set.
QVector<QPair<int, int>> columnRuns(const QVector<bool>& columns);
// The columns in which two pictures of the same size differ, as runs.
QVector<QPair<int, int>> differingColumns(const QImage& a, const QImage& b);

// Clicks the shown board at a widget pixel and checks what follows: one announcement of the
// note pair, the highlight (a sample form, or the piano's key number) and the one sample handed
// to the pool. Failures are reported to the running test.
void verifyPress(BoardProbe& board, const QPoint& pixel, const QString& note, int accidental,
                 const QString& highlighted, const QString& sample);

}  // namespace BoardTests
