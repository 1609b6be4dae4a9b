// The lesson step, Go Back, the table markup, questions and the score messages.
#include "core/lesson/LessonPlayer.h"

#include "core/course/CourseLine.h"
#include "core/course/FileLookup.h"
#include "core/lesson/AnswerJudging.h"
#include "core/lesson/AnswerLog.h"
#include "core/lesson/LessonHost.h"
#include "core/lesson/LessonLayout.h"
#include "core/lesson/LessonScreen.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/Resume.h"

#include <utility>

namespace {
constexpr QChar CR = u'\r';
using CourseMarkup::IsSeparator;
using CourseMarkup::Separator;
using Kind = CourseLine::Kind;

QString countSentence(int right, int questions) {
    return QStringLiteral("In this lesson, you answered %1 out of %2 questions correctly.")
               .arg(right)
               .arg(questions) +
           CR;
}

QString advice(int right, int questions, const QString& courseName) {
    if (right >= questions) return {};
    if (double(right) / double(questions) > 0.8)
        return QStringLiteral("Even though you got most of them right, it is important to be "
                              "certain of even ones you missed before going on.");
    if (courseName.startsWith(QLatin1String("L1")))
        return CR + QStringLiteral("Because this course covers the essentials, it's a good idea "
                                   "to repeat the lessons until you get all the answers right.");
    return {};
}

QString withoutLeadingSpaces(const QString& text) {
    int first = 0;
    while (first < text.size() && text[first] == u' ') ++first;
    return text.mid(first);
}
} // namespace

QString ScoreAtLessonEnd(int right, int questions, const QString& courseName) {
    if (right == 0)
        return QStringLiteral("For maximum reinforcement and feedback, it is a good idea to enter "
                              "the answers to each question in the answer box.");
    if (right == questions)
        return QStringLiteral("You answered all the questions in this lesson correctly. You are "
                              "ready for the next lesson.");
    return countSentence(right, questions) + advice(right, questions, courseName);
}

QString ScoreAtCourseEnd(int right, int questions, const QString& courseName) {
    return countSentence(right, questions) + advice(right, questions, courseName);
}

LessonPlayer::LessonPlayer(ProgramState& state, LessonScreen& screen, LessonHost& host)
    : s(state), screen(screen), host(host) {}

bool LessonPlayer::isFlashing() const {
    return flashing;
}

bool LessonPlayer::isLessonTitleLine(int i) const {
    return i >= 2 && IsLessonTitle(s.line(i - 2), s.line(i));
}

void LessonPlayer::StartLessonAt(int line) {
    if (flashing) return;
    s.CurrentLine = line;
    s.AnswerPending = false;
    s.LessonJudgements.erase(s.lessonHolding(line));
    screen.caption = s.title(s.LessonNumber);
    host.redrawNow();
    RunLessonStep();
}

void LessonPlayer::ShowPageFromStart(int line) {
    ShowPage(PageStart(s, line));
}

void LessonPlayer::ShowPage(int pageStart) {
    if (flashing) return;
    s.CurrentLine = pageStart;
    s.AnswerPending = false;
    screen.answer.clear();
    rebuildPending = true;
    RunLessonStep();
}

int LessonPlayer::lessonTitlePageAbove(int pageStart) const {
    if (isLessonTitleLine(pageStart)) return pageStart;
    for (int title = pageStart - 1; title >= 2; --title) {
        if (isLessonTitleLine(title)) return title;
    }
    return 0;
}

void LessonPlayer::RebuildTable(int pageStart) {
    ClearTable();
    screen.pictureVisible = false;
    // The title page clears the table as its step begins; without one the course's first
    // page is the lesson's, from line 2.
    const int title = lessonTitlePageAbove(pageStart);
    const int end = qMin(pageStart, ProgramState::LastPlayedLine + 1);
    // Without a title page above, from the course's first page as a step reaches it: below
    // the first lesson's title line and its spacer, where a start from the list begins.
    const int first = title > 0 ? title + 2 : (IsTitleText(s.line(2)) ? 4 : 2);
    BidColumns columns; // a step's own: every step begins with empty ones
    for (int i = first; i < end; ++i) {
        const CourseLine read = CourseLine::read(s.line(i));
        switch (read.kind) {
        case Kind::PictureDone:
            screen.pictureVisible = false;
            break;
        case Kind::Picture:
            showPicture(read);
            break;
        case Kind::Erase:
        case Kind::Vulnerability:
        case Kind::Hand:
        case Kind::Auction:
        case Kind::OtherMarkup:
            if (applyTableLine(i, read, columns)) { // the step ends; the next one at i + 2
                columns = {};
                ++i;
            }
            break;
        case Kind::PageEnd: // the next step begins two lines below
            columns = {};
            ++i;
            break;
        case Kind::Pause:  // the next step begins below
        case Kind::Answer: // the step that judges it begins on it
            columns = {};
            break;
        default:
            break;
        }
    }
}

void LessonPlayer::RunLessonStep() {
    if (flashing) return; // the step of the flash goes on when it is over
    // A page shown again from its start is the page the student is on: on a lesson's title
    // page, that lesson has begun, and its score is not due.
    const bool shownAgain = std::exchange(rebuildPending, false);
    if (shownAgain) RebuildTable(s.CurrentLine);
    const int i = s.CurrentLine;
    scoreShownHere = std::exchange(scoreShownAt, 0) == i;
    if (!isLessonTitleLine(i)) {
        walkPage(i);
        return;
    }
    // The lesson shown is left forward: its score first; the next step comes back here and
    // passes on.
    const ProgramState::Score left = s.scoreOf(s.lessonHolding(s.LessonTop));
    if (left.questions > 0 && !s.CameBack && !shownAgain && !scoreShownHere) {
        screen.text = ScoreAtLessonEnd(left.right, left.questions, s.CourseName);
        scoreShownAt = i;
        return;
    }
    passTitle(i, !s.CameBack && !shownAgain);
}

// The title flashes, then the lesson's first page; passed forward, the lesson begins anew.
void LessonPlayer::passTitle(int i, bool start) {
    const int lesson = s.lessonHolding(i);
    if (start) s.LessonJudgements.erase(lesson);
    const QString title = lesson > 0 ? s.title(lesson) : TitleOf(s.line(i));
    screen.caption = title;
    flashing = true;
    host.flashCaption(title, [this, i] {
        flashing = false;
        ClearTable();
        walkPage(i + 2);
    });
}

void LessonPlayer::nameLessonShown() {
    const int lesson = s.lessonHolding(s.LessonTop);
    if (lesson == 0) return; // no lesson is listed: the caption stays
    s.LessonNumber = lesson;
    s.LessonCaption = s.title(lesson);
    screen.caption = s.LessonCaption;
    showScore();
}

void LessonPlayer::showScore() {
    const ProgramState::Score score = s.scoreOf(s.LessonNumber);
    s.QuestionCount = score.questions;
    s.RightCount = score.right;
}

void LessonPlayer::walkPage(int i) {
    QString pageText;
    BidColumns columns;
    s.CameBack = false;
    // After a pause or a question the page on screen goes on.
    if (s.AnswerPending || CourseLine::read(s.line(i - 1)).kind == Kind::Pause)
        pageText = screen.text;
    const int topBefore = s.LessonTop;
    s.LessonTop = i;
    nameLessonShown();

    for (;;) {
        if (walkLine(i, pageText, columns) == Walk::Ends) {
            // The course's end shows no page: the student stays on the page shown, which
            // Resume goes back to.
            if (CourseLine::read(s.line(i)).kind == Kind::End) s.LessonTop = topBefore;
            return;
        }
        if (++i > ProgramState::LastPlayedLine) {
            screen.text = pageText;
            return;
        }
    }
}

LessonPlayer::Walk LessonPlayer::walkLine(int& i, QString& pageText, BidColumns& columns) {
    const QString& line = s.line(i);
    const CourseLine read = CourseLine::read(line);
    switch (read.kind) {
    case Kind::End:
        // The last lesson's score, once: a further Continue shows the course's end alone.
        if (const auto score = s.scoreOf(s.lessonHolding(s.LessonTop));
            score.questions > 0 && !scoreShownHere)
            screen.text = ScoreAtCourseEnd(score.right, score.questions, s.CourseName);
        scoreShownAt = s.CurrentLine;
        host.showMessage(QStringLiteral("End of this course. Return to Index."));
        return Walk::Ends;
    case Kind::PictureDone:
        screen.pictureVisible = false;
        host.redrawNow();
        return Walk::Goes;
    case Kind::Picture:
        showPicture(read);
        host.redrawNow();
        return Walk::Goes;
    case Kind::Plus:
        return Walk::Goes;
    case Kind::Pause:
        if (isReviewing()) return Walk::Goes; // a review asks its question at once
        stopAt(i + 1, pageText);
        return Walk::Ends;
    case Kind::Erase:
    case Kind::Vulnerability:
    case Kind::Hand:
    case Kind::Auction:
    case Kind::OtherMarkup:
        if (applyTableLine(i, read, columns)) {
            stopAt(i + 2, pageText); // an auction ran into a separator
            return Walk::Ends;
        }
        return Walk::Goes;
    case Kind::Answer: {
        // The answer's group lines are read with it, never shown as text.
        const auto groupAt = [this](int answerLine) {
            return ReadAnswerGroup(answerLine,
                                   [this](int n) -> const QString& { return s.line(n); });
        };
        if (isReviewing() && i != reviewLine) {
            pageText += line + u' '; // another question of the page, shown answered
            i = groupAt(i).end - 1;
            return Walk::Goes;
        }
        if (!s.AnswerPending) {
            ask(i, pageText);
            return Walk::Ends;
        }
        const AnswerGroup group = groupAt(i);
        if (screen.answer.trimmed() == CourseMarkup::HintRequest) {
            showHint(group, pageText);
            return Walk::Ends;
        }
        judge(i, line, read, group, pageText);
        i = group.end - 1;
        if (isReviewing()) {
            // The review's page ends with its answer: the box is emptied as at a page's end.
            reviewJudged = true;
            screen.answer.clear();
            stopAt(i + 1, pageText);
            return Walk::Ends;
        }
        return Walk::Goes;
    }
    case Kind::PageEnd:
        endPage(i, pageText);
        return Walk::Ends;
    case Kind::Text:
        pageText += line + (read.flows() ? u' ' : CR);
        return Walk::Goes;
    case Kind::Empty:
    case Kind::Break:
        break;
    }
    // An empty line is a paragraph break; a one-character line a single line break.
    if (read.kind == Kind::Empty && !pageText.endsWith(CR)) pageText += CR;
    pageText += CR;
    return Walk::Goes;
}

void LessonPlayer::stopAt(int nextLine, const QString& pageText) {
    s.CurrentLine = nextLine;
    screen.text = pageText;
    screen.focus = LessonScreen::Focus::Continue;
}

void LessonPlayer::showPicture(const CourseLine& line) {
    const QString& name = line.name;
    screen.pictureName = name;
    screen.pictureWords = line.words.trimmed();
    // The box sizes itself to the picture and its border.
    constexpr int border = 2 * LessonLayout::PictureBorder;
    if (const auto pixels = host.loadPicture(FindFile(s.CoursePath, name)))
        screen.pictureRect.setSize((*pixels + QSize(border, border)) * Twips::PerPixel);

    // Centred between South's hand and the answer box, and over the answer box.
    const QRect& answer = LessonLayout::AnswerBox;
    const int below = LessonLayout::SouthHand.top() + LessonLayout::SouthHand.height();
    QRect& picture = screen.pictureRect;
    picture.moveTo(answer.left() + (answer.width() - picture.width()) / 2,
                   below + (answer.top() - below - picture.height()) / 2);
    screen.pictureVisible = true;
}

// A table line and the lines it takes with it, at i; true when an auction ran into the
// separator at i, which ends the step.
bool LessonPlayer::applyTableLine(int& i, const CourseLine& markup, BidColumns& columns) {
    screen.pictureVisible = false;
    if (markup.kind == Kind::Erase) {
        ClearTable();
    } else if (markup.kind == Kind::Vulnerability) {
        screen.vulnerability = VulnerabilityCaption(s.line(++i));
    } else if (markup.kind == Kind::Auction) {
        return readAuction(i, markup, columns);
    } else if (markup.kind == Kind::Hand) {
        readHand(i, markup.seat);
    }
    return false;
}

void LessonPlayer::readHand(int& i, int seat) {
    // The rows run to the first empty line, whatever they hold, separators included.
    screen.handTags[seat - 1] = i;
    QString hand;
    do {
        hand += s.line(++i) + CR;
    } while (!s.line(i).isEmpty());
    screen.hands[seat - 1] = hand;
}

bool LessonPlayer::readAuction(int& i, const CourseLine& tag, BidColumns& columns) {
    int seat = tag.seat;
    if (tag.continuation) {
        // A continuation goes on from the columns on screen, in place of a "???".
        for (int c = 1; c <= 4; ++c) columns[c] = screen.bids[c - 1];
        const int placeholder = columns[seat].indexOf(CourseMarkup::Placeholder);
        if (placeholder >= 0) columns[seat].truncate(placeholder);
    } else if (seat == 0) {
        seat = 1;
    }
    ++i;
    for (int c = 1; c < seat; ++c) {
        if (columns[c].isEmpty()) columns[c] = CR;
    }
    while (!IsSeparator(s.line(i)) && !s.line(i).isEmpty()) {
        const QString& bid = s.line(i);
        columns[seat] += (bid == CourseMarkup::EmptyCell ? QString() : bid) + CR;
        ++i;
        seat = seat % 4 + 1;
    }
    for (int c = 1; c <= 4; ++c) screen.bids[c - 1] = columns[c];
    return IsSeparator(s.line(i));
}

void LessonPlayer::ask(int i, const QString& pageText) {
    hintsGiven = 0;
    hinted = false;
    screen.text = pageText;
    s.CurrentLine = i;
    s.AnswerPending = true;
    screen.answer.clear();
    screen.focus = LessonScreen::Focus::Answer;
}

void LessonPlayer::reviewQuestion(int answerLine) {
    reviewLine = answerLine;
    reviewJudged = false;
}

void LessonPlayer::showHint(const AnswerGroup& group, QString& pageText) {
    // The question stays asked: the step ends where it began, on the answer line.
    const QString hint = NextHint(group, hintsGiven);
    if (!hint.isEmpty()) {
        pageText += hint + CR;
        ++hintsGiven;
    }
    hinted = hinted || HasHint(group);
    screen.text = pageText;
    screen.answer.clear();
    screen.focus = LessonScreen::Focus::Answer;
}

void LessonPlayer::judge(int i, const QString& answerLine, const CourseLine& answer,
                         const AnswerGroup& group, QString& pageText) {
    const Verdict verdict = JudgeAnswer(answerLine, answer, group, screen.answer);
    pageText += verdict.feedback;
    const bool right = CountsAsRight(verdict.grade);
    if (!isReviewing()) count(i, right); // a review's answers leave the lesson's score alone
    if (answerLog) answerLog->judged({i, screen.answer, verdict.grade, hinted, isReviewing()});
    hinted = false;
    hintsGiven = 0;
    s.AnswerPending = false;
    screen.text = pageText;
}

void LessonPlayer::count(int answerLine, bool right) {
    // Answered again since the lesson began: the new result replaces the old one.
    s.LessonJudgements[s.lessonHolding(answerLine)][answerLine] = right;
    showScore();
}

void LessonPlayer::endPage(int i, QString& pageText) {
    screen.answer.clear();
    if (!pageText.endsWith(CR)) pageText += CR;
    if (i < ProgramState::LastPlayedLine) {
        const QString& after = s.line(i + 2);
        if (IsTitleText(after) || CourseLine::read(after).kind == Kind::End)
            pageText += CR + QStringLiteral("<End of \"") + withoutLeadingSpaces(screen.caption) +
                        QStringLiteral("\">");
        else
            pageText += CR + QStringLiteral("<continued>");
    }
    stopAt(i + 2, pageText);
}

void LessonPlayer::ClearTable() {
    for (QString& hand : screen.hands) hand.clear();
    screen.handTags.fill(0);
    for (QString& column : screen.bids) column.clear();
    screen.vulnerability.clear();
}

void LessonPlayer::GoBack() {
    if (flashing || isReviewing()) return; // a review shows one page: there is no page before

    // The separator of the page on screen, undoing its picture or erase on the way up.
    int i = qMax(s.CurrentLine - 3, 1);
    while (!IsSeparator(s.line(i)) && i > 1) {
        --i;
        if (CourseMarkup::BeginsWithPictureTag(s.line(i))) {
            screen.pictureVisible = false;
            host.redrawNow();
        } else if (CourseLine::read(s.line(i)).kind == Kind::Erase) {
            ClearTable();
        }
    }
    if (i > 3) i -= 3;

    // The separator of the page to return to, passing over pages marked "[+]".
    bool plus = false;
    while ((!IsSeparator(s.line(i)) || plus) && i > 1) {
        if (IsSeparator(s.line(i)) && plus) plus = false;
        --i;
        if (CourseLine::read(s.line(i)).kind == Kind::Plus) {
            plus = true;
            ClearTable();
        }
    }
    if (i == 1) {
        i = 0;
        s.CourseLines[0] = Separator;
    }
    s.CurrentLine = i + 2;
    s.CameBack = true;
    screen.answer.clear();
    s.AnswerPending = false;
    RunLessonStep();
}
