// The course reader: header, lesson titles, body lines and where each lesson starts.
#include "core/course/CourseLoader.h"

#include "core/course/TextFile.h"
#include "core/settings/ProgramState.h"

#include <QFileInfo>

void SetCourseFromPath(ProgramState& state, const QString& path) {
    const int slash = path.lastIndexOf(u'/');
    if (slash < 0) {
        state.CourseName = path;
        return;
    }
    state.CoursePath = path.left(slash + 1);
    state.CourseName = path.mid(slash + 1);
}

namespace {
void clearCourseText(ProgramState& state, IndexScreen& index) {
    index.Lessons.clear();
    index.Selected = -1;
    // The whole tables, not only the old counts: a load that failed part way leaves more
    // entries filled than its counts say, and none of them may survive the next load.
    for (int n = 1; n <= ProgramState::MaxTitles; ++n) state.LessonTitles[n].clear();
    for (int n = 1; n <= ProgramState::MaxLines; ++n) state.CourseLines[n].clear();
    state.LessonStarts.fill(0);
}

// Reads the file into the state; the failure of the format or its limits, if any, and the
// number of lines read when it happened.
LoadFailure readCourse(ProgramState& state, IndexScreen& index, TextLines& lines, int& linesRead,
                       std::vector<int>* fileLines) {
    // Line by line: comment lines and whatever lies past a limit are never held in memory.
    auto readLine = [&](QString& line) {
        if (!lines.next(line)) return false;
        ++linesRead;
        return true;
    };

    QString line;
    if (!readLine(line)) return LoadFailure::Empty;
    const int dot = state.CourseName.indexOf(u'.');
    if (dot < 0) return LoadFailure::NoDotInName;
    index.LessonDirCaption = state.CourseName.left(dot) + QStringLiteral(" - ") + line;

    clearCourseText(state, index);
    if (!readLine(line)) return LoadFailure::EndsInHeader; // the second line is never used

    int titles = 0;
    for (;;) {
        if (!readLine(line)) return LoadFailure::EndsInHeader;
        if (line == QLatin1String("//")) {
            if (fileLines) fileLines->assign(1, linesRead);
            break;
        }
        index.Lessons.append(line);
        if (titles == ProgramState::MaxTitles) return LoadFailure::TooManyTitles;
        state.LessonTitles[++titles] = line;
    }
    state.LessonCount = titles;

    int stored = 0;
    int lesson = 1;
    for (;;) {
        if (lines.skipLineStartingWith(';')) { // a comment, passed over undecoded
            ++linesRead;
            continue;
        }
        if (!readLine(line)) break;
        if (stored == ProgramState::MaxLines) return LoadFailure::TooManyLines;
        state.CourseLines[++stored] = line;
        if (fileLines) fileLines->push_back(linesRead);
        if (lesson <= titles && line.startsWith(state.LessonTitles[lesson])) {
            if (lesson > ProgramState::MaxLessons) return LoadFailure::TooManyLessons;
            state.LessonStarts[lesson++] = stored;
        }
    }
    state.LineCount = stored;
    index.Selected = index.Lessons.isEmpty() ? -1 : 0;
    return LoadFailure::None;
}
} // namespace

namespace {
QString reasonOf(LoadFailure failure) {
    switch (failure) {
    case LoadFailure::Empty:
        return QStringLiteral("the file is empty");
    case LoadFailure::EndsInHeader:
        return QStringLiteral("no lesson list: no \"//\" line closes the lesson titles");
    case LoadFailure::NoDotInName:
        return QStringLiteral("the file name has no \".\"");
    case LoadFailure::TooManyTitles:
        return QStringLiteral("too large: more than 1000 lesson titles");
    case LoadFailure::TooManyLines:
        return QStringLiteral("too large: more than 2500 body lines, comments not counted");
    case LoadFailure::TooManyLessons:
        return QStringLiteral("too large: the start of a 101st lesson, where 100 can be found");
    default:
        return {};
    }
}

// The message box keeps the program's two lines, which ask to check a path that may well be
// right, and adds the reason as a sentence of its own.
LoadResult failed(const ProgramState& state, LoadFailure failure, int fileLine,
                  const QString& reason) {
    QString sentence = reason;
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return {false,
            QStringLiteral("Error trying to open ") + state.CoursePath + state.CourseName +
                QStringLiteral("\rMake sure the path and file exist.\r") + sentence + u'.',
            reason, failure, fileLine};
}
} // namespace

LoadResult LoadCourseText(ProgramState& state, IndexScreen& index, const QByteArray& fileBytes,
                          std::vector<int>* fileLines) {
    TextLines lines(fileBytes);
    int linesRead = 0;
    const LoadFailure failure = readCourse(state, index, lines, linesRead, fileLines);
    if (failure == LoadFailure::None) return {};
    return failed(state, failure, linesRead, reasonOf(failure));
}

LoadResult LoadCourse(ProgramState& state, IndexScreen& index) {
    const QString path = state.CoursePath + state.CourseName;
    // A folder or a device of that name exists: the reader says why it is no course.
    if (!QFileInfo::exists(path))
        return {false, path + QStringLiteral(" not found."), QStringLiteral("not found"),
                LoadFailure::NotFound, 0};
    QByteArray bytes;
    QString error;
    if (!TextFile::readBytes(path, bytes, error))
        return failed(state, LoadFailure::Unreadable, 0, error);
    return LoadCourseText(state, index, bytes);
}
