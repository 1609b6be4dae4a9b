// The course reader: header, lesson titles, body lines and where each lesson starts.
#include "core/course/CourseLoader.h"

#include "core/course/CourseLine.h"
#include "core/course/TextFile.h"
#include "core/lesson/ProgramState.h"

#include <QFileInfo>
#include <memory>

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
// Lines between two calls of a load's progress: a power of two.
constexpr int ProgressLines = 1024;

// Reads the file into `state`, a fresh one; the failure of the format or its limits, if any,
// and the number of lines read when it happened.
LoadFailure readCourse(ProgramState& state, IndexScreen& index, TextLines& lines, int& linesRead,
                       std::vector<int>* fileLines, const LoadProgress& progress) {
    const auto counted = [&] {
        if ((++linesRead & (ProgressLines - 1)) == 0 && progress) progress();
    };
    // Line by line: comment lines and whatever lies past a limit are never held in memory.
    auto readLine = [&](QString& line) {
        if (!lines.next(line)) return false;
        counted();
        return true;
    };

    QString line;
    if (!readLine(line)) return LoadFailure::Empty;
    const int dot = state.CourseName.indexOf(u'.');
    if (dot < 0) return LoadFailure::NoDotInName;
    index.LessonDirCaption = state.CourseName.left(dot) + QStringLiteral(" - ") + line;

    if (!readLine(line)) return LoadFailure::EndsInHeader; // the second line is never used

    int titles = 0;
    for (;;) {
        if (!readLine(line)) return LoadFailure::EndsInHeader;
        if (CourseMarkup::IsSeparator(line)) {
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
        if (lines.skipLineStartingWith(CourseMarkup::Comment)) { // a comment, passed over undecoded
            counted();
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
        return QStringLiteral("no lesson list: no \"%1\" line closes the lesson titles")
            .arg(CourseMarkup::Separator);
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

namespace {
// The course read into `fresh`, which holds only its CoursePath and CourseName, becomes the
// course in use when it loads.
LoadResult readAndUse(ProgramState& state, IndexScreen& index, ProgramState& fresh,
                      const QByteArray& fileBytes, std::vector<int>* fileLines,
                      const LoadProgress& progress = {}) {
    if (const QString other = TextFile::unreadableText(fileBytes); !other.isEmpty())
        return failed(fresh, LoadFailure::NotText, 0, other);
    TextLines lines(fileBytes);
    IndexScreen read;
    int linesRead = 0;
    const LoadFailure failure = readCourse(fresh, read, lines, linesRead, fileLines, progress);
    if (failure != LoadFailure::None) return failed(fresh, failure, linesRead, reasonOf(failure));
    // Position 0 is no line of the course: Go Back's mark there stays.
    fresh.CourseLines[0] = std::move(state.CourseLines[0]);
    state.CourseLines = std::move(fresh.CourseLines);
    state.LineCount = fresh.LineCount;
    state.LessonTitles = std::move(fresh.LessonTitles);
    state.LessonCount = fresh.LessonCount;
    state.LessonStarts = fresh.LessonStarts;
    state.CoursePath = std::move(fresh.CoursePath);
    state.CourseName = std::move(fresh.CourseName);
    // The counts go on, but the lines judged were lines of the text read before.
    state.JudgedAnswers.clear();
    index = std::move(read);
    return {};
}

std::unique_ptr<ProgramState> named(const QString& folder, const QString& name) {
    auto fresh = std::make_unique<ProgramState>();
    fresh->CoursePath = folder;
    fresh->CourseName = name;
    return fresh;
}

LoadResult loadFile(ProgramState& state, IndexScreen& index, ProgramState& fresh,
                    const LoadProgress& progress) {
    const QString path = fresh.CoursePath + fresh.CourseName;
    // A folder or a device of that name exists: the reader says why it is no course.
    if (!QFileInfo::exists(path))
        return {false, path + QStringLiteral(" not found."), QStringLiteral("not found"),
                LoadFailure::NotFound, 0};
    QByteArray bytes;
    QString error;
    if (!TextFile::readBytes(path, bytes, error))
        return failed(fresh, LoadFailure::Unreadable, 0, error);
    if (progress) progress();
    return readAndUse(state, index, fresh, bytes, nullptr, progress);
}
} // namespace

LoadResult LoadCourseText(ProgramState& state, IndexScreen& index, const QByteArray& fileBytes,
                          std::vector<int>* fileLines) {
    return readAndUse(state, index, *named(state.CoursePath, state.CourseName), fileBytes,
                      fileLines);
}

LoadResult LoadCourse(ProgramState& state, IndexScreen& index, const LoadProgress& progress) {
    return loadFile(state, index, *named(state.CoursePath, state.CourseName), progress);
}

LoadResult LoadCourseFile(ProgramState& state, IndexScreen& index, const QString& path,
                          const LoadProgress& progress) {
    const auto fresh = named(state.CoursePath, state.CourseName);
    SetCourseFromPath(*fresh, path);
    return loadFile(state, index, *fresh, progress);
}
