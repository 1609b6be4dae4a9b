// The course reader: header, lesson titles, body lines and where each lesson starts.
#include "core/course/CourseLoader.h"

#include "core/course/CourseLine.h"
#include "core/course/TextFile.h"

#include <QFileInfo>
#include <memory>

void SplitCoursePath(const QString& path, QString& folder, QString& name) {
    const int slash = path.lastIndexOf(u'/');
    if (slash >= 0) folder = path.left(slash + 1);
    name = path.mid(slash + 1);
}

namespace {
// Lines between two calls of a load's progress: a power of two.
constexpr int ProgressLines = 1024;

// Reads the file into `course`, a fresh one; the failure of the format or its limits, if any,
// and the number of lines read when it happened.
LoadFailure readCourse(CourseText& course, TextLines& lines, int& linesRead,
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
    const int dot = course.CourseName.indexOf(u'.');
    if (dot < 0) return LoadFailure::NoDotInName;
    course.LessonDirCaption = course.CourseName.left(dot) + QStringLiteral(" - ") + line;

    if (!readLine(line)) return LoadFailure::EndsInHeader; // the second line is never used

    int titles = 0;
    for (;;) {
        if (!readLine(line)) return LoadFailure::EndsInHeader;
        if (CourseMarkup::IsSeparator(line)) {
            if (fileLines) fileLines->assign(1, linesRead);
            break;
        }
        course.Lessons.append(line);
        if (titles == CourseText::MaxTitles) return LoadFailure::TooManyTitles;
        course.LessonTitles[++titles] = line;
    }
    course.LessonCount = titles;

    int stored = 0;
    int lesson = 1;
    for (;;) {
        if (lines.skipLineStartingWith(CourseMarkup::Comment)) { // a comment, passed over undecoded
            counted();
            continue;
        }
        if (!readLine(line)) break;
        if (stored == CourseText::MaxLines) return LoadFailure::TooManyLines;
        course.CourseLines[++stored] = line;
        if (fileLines) fileLines->push_back(linesRead);
        if (lesson <= titles && line.startsWith(course.LessonTitles[lesson])) {
            if (lesson > CourseText::MaxLessons) return LoadFailure::TooManyLessons;
            course.LessonStarts[lesson++] = stored;
        }
    }
    course.LineCount = stored;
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
LoadResult failed(const QString& path, LoadFailure failure, int fileLine, const QString& reason) {
    QString sentence = reason;
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return {false,
            QStringLiteral("Error trying to open ") + path +
                QStringLiteral("\rMake sure the path and file exist.\r") + sentence + u'.',
            reason,
            failure,
            fileLine,
            nullptr};
}
} // namespace

LoadResult ReadCourseText(const QString& folder, const QString& name, const QByteArray& fileBytes,
                          std::vector<int>* fileLines, const LoadProgress& progress) {
    auto course = std::make_shared<CourseText>();
    course->CoursePath = folder;
    course->CourseName = name;
    if (const QString other = TextFile::unreadableText(fileBytes); !other.isEmpty())
        return failed(folder + name, LoadFailure::NotText, 0, other);
    TextLines lines(fileBytes);
    int linesRead = 0;
    const LoadFailure failure = readCourse(*course, lines, linesRead, fileLines, progress);
    if (failure != LoadFailure::None)
        return failed(folder + name, failure, linesRead, reasonOf(failure));
    LoadResult read;
    read.course = std::move(course);
    read.encoding = lines.encodingFound();
    return read;
}

LoadResult ReadCourseFile(const QString& folder, const QString& name,
                          const LoadProgress& progress) {
    const QString path = folder + name;
    // A folder or a device of that name exists: the reader says why it is no course.
    if (!QFileInfo::exists(path))
        return {false,
                path + QStringLiteral(" not found."),
                QStringLiteral("not found"),
                LoadFailure::NotFound,
                0,
                nullptr};
    QByteArray bytes;
    QString error;
    if (!TextFile::readBytes(path, bytes, error))
        return failed(path, LoadFailure::Unreadable, 0, error);
    if (progress) progress();
    return ReadCourseText(folder, name, bytes, nullptr, progress);
}
