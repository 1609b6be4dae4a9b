// The group's findings: reachability in the order the player tries the answers, the hint's
// place, and each key's reading.
#include "AnswerGroupCheck.h"

#include "LineCheck.h"
#include "Quoted.h"
#include "core/bridge/AnswerReading.h"
#include "core/course/CourseLine.h"
#include "core/lesson/ProgramState.h"

#include <vector>

namespace {

// What is wrong with the way a group line's key is written, if anything.
QString keyFinding(const AnswerChoice& choice) {
    // Trimming first makes a key of nothing but blanks count as empty, and keeps outer blanks out
    // of the messages.
    const QString key = choice.key.trimmed();
    if (key.isEmpty())
        return QStringLiteral("%1 gives no answer before its \".\": no typed answer is taken "
                              "for it; write the answer after the tag and its blank")
            .arg(Quoted(choice.written));
    // The number of readings picks the message: one is the spelling to write instead, several mean
    // the key packs alternatives such as "1NT or 2NT", and none leads on to the shortcut keys.
    const QStringList readings = LooseReadings(key);
    if (readings.size() == 1)
        return QStringLiteral("the answer %1 reads as words, not as the call, card or number it "
                              "names, so a student who types %2 is not taken; write %2")
            .arg(Quoted(key), Quoted(readings[0]));
    if (readings.size() > 1)
        return QStringLiteral("the answer %1 holds more than one answer (%2) and reads as words "
                              "that no student types; give each answer a line of its own")
            .arg(Quoted(key), readings.join(QStringLiteral(", ")));
    // The first shortcut key that comes close ends the search, so a key gets one finding here at
    // most.
    for (const QString& word : CourseMarkup::ShortcutKeys)
        if (IsNearMiss(key, word))
            return QStringLiteral("the answer %1 is not %2, which a student types: did you mean "
                                  "%2?")
                .arg(Quoted(key), Quoted(word));
    return {};
}

// An answer that comes earlier in trying order. The key is kept untrimmed for the comparison, and
// the position tells how far above it stands.
struct Tried {
    QString key;
    int position;
};
} // namespace

int CheckAnswerGroup(const ProgramState& s, int answerLine,
                     const std::function<void(int, const QString&)>& warn) {
    const AnswerGroup group =
        ReadAnswerGroup(answerLine, [&](int n) -> const QString& { return s.line(n); });
    // The player tries the best answer first, then the group's answers in their order.
    std::vector<Tried> tried{{CourseLine::read(s.line(answerLine)).key, answerLine}};
    bool answersBefore = false;
    // Counts along with the choices: the first stands at answerLine + 1 and each further one a
    // line lower, so every choice must take exactly one line.
    int position = answerLine;
    for (const AnswerChoice& choice : group.choices) {
        ++position;
        // A hint skips the key checks and is not added to `tried`. Hints ahead of the first answer
        // pass without a finding.
        if (!choice.answers()) {
            if (answersBefore)
                warn(position, QStringLiteral("a hint after the group's other answers: put the "
                                              "hints first, right below the answer line, where "
                                              "an author looks for them"));
            continue;
        }
        answersBefore = true;
        if (const QString finding = keyFinding(choice); !finding.isEmpty()) warn(position, finding);
        // A key with a finding of its own is still compared, so one line can get two warnings. The
        // search stops at the earliest line that takes the key.
        for (const Tried& earlier : tried) {
            if (!CourseMarkup::Answers(choice.key, earlier.key)) continue;
            // With the answer line at 10 and this choice at 12, a clash with the answer line is
            // told as 12 - 10 = 2 above.
            warn(position, QStringLiteral("the answer %1 is already taken for %2 on the line "
                                          "%3 above, so this line is never reached: remove it "
                                          "or give another answer")
                               .arg(Quoted(choice.key.trimmed()), Quoted(earlier.key.trimmed()))
                               .arg(position - earlier.position));
            break;
        }
        // Added after the search, or the choice would be compared with itself.
        tried.push_back({choice.key, position});
    }
    // `end` is one past the group's last line.
    return group.end - 1;
}

QString StrayGroupLineFinding(const QString& line) {
    // Looks only at the line's own text; that no answer line or group precedes it is for the
    // caller to establish.
    if (!ReadAnswerChoice(line)) return {};
    return QStringLiteral("%1 does not follow an answer line or the lines of its group, so the "
                          "lesson shows it as page text: move it right below its question's "
                          "answer line")
        .arg(Quoted(line));
}

QString AnswerGroupFindingsHelp() {
    using Kind = AnswerChoice::Kind;
    return QStringLiteral(
               "  a line of an answer's group (%1, %2, %3, %4) that follows no answer\n"
               "    line or group (it is shown as page text)\n"
               "  a group answer that the answer line or a group line above already takes (the\n"
               "    line is never reached)\n"
               "  a hint after the group's other answers\n"
               "  a group answer that reads as words but names a call, a card or a number\n"
               "    (\"1 no trump\", \"1NT or 2NT\"), or that comes close to \"%5\", \"%6\" or\n"
               "    \"%7\"\n")
        .arg(AnswerChoiceTag(Kind::Right), AnswerChoiceTag(Kind::Acceptable),
             AnswerChoiceTag(Kind::Wrong), AnswerChoiceTag(Kind::Hint),
             CourseMarkup::ShortcutKeys[0], CourseMarkup::ShortcutKeys[1],
             CourseMarkup::ShortcutKeys[2]);
}
