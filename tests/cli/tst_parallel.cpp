// SPDX-License-Identifier: GPL-3.0-or-later
// qorvel on several threads: the same bytes as on one, whatever the blocks; at once to a peer.
#include "cli/Channels.h"
#include "support/QorvelProgram.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace Qt::StringLiterals;
using namespace qorvel::cli;

namespace {

using Files = QList<std::pair<QString, QByteArray>>;

// Operand texts of every kind a line may hold: numbers, failures, long digits.
QByteArray randomField(QRandomGenerator &random)
{
    // In the plain numeric form "x" is no number and "1e400" is beyond a double, so two of these
    // ten texts spoil a record. "1e-400" is accepted as zero, "-0" is a signed zero, and the last
    // text has more digits than a double holds. A line of eight fields is free of both bad texts
    // about once in six lines (0.8 to the eighth is 0.17), so answers and failures mix closely.
    static const char *const texts[] = {"1",     "-2.5",   "3e4", "x",  "0.1",
                                        "1e400", "1e-400", "7",   "-0", "12345678901234567890.5"};
    return texts[random.bounded(int(std::size(texts)))];
}

// Lines of eight fields, with failures (no number, too few or many fields, blank lines)
// spread through them, split at `separator`.
QByteArray lines(int count, QByteArray separator, QByteArray lineEnd, quint32 seed)
{
    // The fixed seed gives the same bytes on every run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const int fields = i % 13 == 5 ? 0 : i % 11 == 4 ? 7 : i % 17 == 8 ? 9 : 8;
        // The separator goes before every field but the first, so a line of no fields is just its
        // line end.
        for (int f = 0; f < fields; ++f)
            text += (f > 0 ? separator : ""_ba) + randomField(random);
        text += lineEnd;
    }
    return text;
}

// Records in CSV with what only a record reader sees: line breaks, delimiters and doubled
// quotes inside quotes, text after a closing quote, CRLF and LF.
QByteArray csvRecords(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    // The id in front and the note behind put the operands in columns 2 to 9. Rows can therefore
    // name them by header text or as 2-9, and a reader that took the first eight columns would
    // give other answers.
    QByteArray text = "id,x1,x1~,xi,xi~,y1,y1~,yi,yi~,note\r\n";
    for (int i = 0; i < count; ++i) {
        text += QByteArray::number(i);
        for (int f = 0; f < 8; ++f) {
            const QByteArray field = randomField(random);
            // About a quarter of the operands are quoted, which leaves their value as it is but
            // moves the byte positions and makes the reader pass through its quoted state.
            text += ',' + (random.bounded(4) == 0 ? '"' + field + '"' : field);
        }
        // Records 0, 3 and 4 of every five span three physical lines each. A block border placed
        // at a line break would therefore often fall inside a record, and lines and records are
        // counted apart.
        switch (i % 5) {
        case 0:
            text += ",\"a line\nbreak, \"\"quoted\"\"\r\nand two\"";
            break;
        case 1:
            text += ",\"closed\"then text";
            break;
        case 2:
            text += ",plain";
            break;
        default:
            text += ",\"\n\n\"";
        }
        // Odd records end in CRLF and even ones in LF, so neither line end can be settled once for
        // the whole input.
        text += i % 2 ? "\r\n" : "\n";
    }
    return text;
}

struct Outcome
{
    QByteArray output, errors;
    // The value left by a run that timed out. It is neither 0 nor 1, so the reference run's check
    // in sameAsOneThread refuses it.
    int status = -1;
};

// The child runs with the folder as its working directory, so the short file names in the
// arguments resolve there. The block size goes into the child's environment alone and does not
// touch this process.
Outcome runProgram(const QStringList &arguments, const QString &folder, const QString &input,
                   const QByteArray &blockSize)
{
    QProcess qorvel;
    qorvel.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QORVEL_BLOCK_SIZE"_s, QString::fromLatin1(blockSize));
    qorvel.setProcessEnvironment(environment);
    // Without a named input the child reads the null device and sees the end at once. An open pipe
    // that nobody closes could keep it waiting until the timeout.
    if (!input.isEmpty())
        qorvel.setStandardInputFile(QDir(folder).filePath(input));
    else
        qorvel.setStandardInputFile(QProcess::nullDevice());
    qorvel.start(qorvel_program::path(), arguments);
    if (!qorvel.waitForFinished(120000))
        return {};
    return {qorvel.readAllStandardOutput(), qorvel.readAllStandardError(), qorvel.exitCode()};
}

// A file as an input that never waits, in pieces of `piece` bytes, in this process.
class PieceSource final : public InputSource
{
public:
    PieceSource(QByteArray bytes, std::size_t piece)
        : bytes(std::move(bytes))
        , piece(piece)
    {}
    std::ptrdiff_t read(char *buffer, std::size_t size) override
    {
        // The position never passes the size, so the unsigned subtraction cannot wrap. At the end
        // the count is 0, which is how a read reports that the input is used up.
        const std::size_t count = std::min({size, piece, std::size_t(bytes.size()) - position});
        std::memcpy(buffer, bytes.constData() + position, count);
        position += count;
#ifdef Q_OS_LINUX
        // Linux lists one directory per thread of the process under this path. Counting inside
        // read shows the threads that live while input is still being taken, and the maximum keeps
        // the highest count over all reads.
        threadsSeen = std::max(
            threadsSeen,
            QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
#endif
        return std::ptrdiff_t(count);
    }
    std::string lastError() const override { return {}; }
    bool mayWait() override { return false; }

    // Static, because runQorvel opens and drops its sources out of the test's sight. The count has
    // to outlive them and is set back by hand in sameInThisProcess.
    static inline qsizetype threadsSeen = 0;

private:
    QByteArray bytes;
    std::size_t piece;
    std::size_t position = 0;
};

// Channels for one file named "in": standard input is at its end from the start, and output and
// errors are gathered in two separate arrays.
class FileChannels final : public Channels
{
public:
    FileChannels(QByteArray file, std::size_t piece)
        : file(std::move(file))
        , piece(piece)
    {}
    std::ptrdiff_t readInput(char *, std::size_t) override { return 0; }
    // Every write is reported as done in full, so the paths for a closed pipe or a full disk are
    // not entered through these channels.
    Written writeOutput(std::string_view bytes) override
    {
        output.append(bytes.data(), qsizetype(bytes.size()));
        return Written::Done;
    }
    void writeError(std::string_view bytes) override
    {
        errors.append(bytes.data(), qsizetype(bytes.size()));
    }
    std::string lastError() const override { return {}; }
    // Callers have to pass exactly "in" as the file argument; runHere appends it and jobsOption
    // puts it first.
    bool exists(const std::string &path) override { return path == "in"; }
    std::unique_ptr<InputSource> openFile(const std::string &, std::string &) override
    {
        // Each opening gets a source of its own that starts at the first byte, whatever an earlier
        // one has read.
        return std::make_unique<PieceSource>(file, piece);
    }

    QByteArray output, errors;

private:
    QByteArray file;
    std::size_t piece;
};

// The list is taken by value because the loop's << appends "in" to it. The operator returns a
// reference to this parameter, so the range stays alive through the loop and the caller's list
// keeps its length.
Outcome runHere(QStringList arguments, const QByteArray &file, std::size_t piece)
{
    std::vector<std::string> utf8;
    for (const QString &argument : arguments << u"in"_s)
        utf8.push_back(argument.toStdString());
    FileChannels channels(file, piece);
    const int status = runQorvel(utf8, channels);
    return {channels.output, channels.errors, status};
}

} // namespace

// sameAsOneThread and answersEachRecordAtOnce start the built program as a child process;
// sameInThisProcess and jobsOption call runQorvel directly. A slot ending in _data fills the rows
// for the slot of the same name, which then runs once for each row.
class TestParallel : public QObject
{
    Q_OBJECT

private slots:
    void sameAsOneThread_data();
    void sameAsOneThread();
    void sameInThisProcess();
    void answersEachRecordAtOnce_data();
    void answersEachRecordAtOnce();
    void jobsOption_data();
    void jobsOption();
};

void TestParallel::sameAsOneThread_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("standardInput"); // a file of `files`, or none

    const QByteArray bom = "\xEF\xBB\xBF";
    QTest::newRow("failures across blocks, blanks")
        << QStringList{u"t"_s} << Files{{u"t"_s, lines(400, " ", "\n", 1)}} << QString();
    // chopped(2) takes off the last CRLF. The last line, number 299, has its full eight fields, so
    // a whole record ends at the end of the input with no line end to mark it.
    QTest::newRow("tabs, CRLF, a byte-order mark, no last line end")
        << QStringList{u"t"_s} << Files{{u"t"_s, bom + lines(300, "\t", "\r\n", 2).chopped(2)}}
        << QString();
    QTest::newRow("standard input, a byte-order mark")
        << QStringList{} << Files{{u"t"_s, bom + lines(300, " ", "\n", 3)}} << u"t"_s;
    // 3000 digits are longer than four of the five block sizes, so at 1000 bytes a block this
    // single field covers parts of at least three blocks. It stands once as the first field and
    // once as the last one, there with an exponent and no line end.
    const QByteArray longDigits = QByteArray(3000, '7');
    QTest::newRow("--exact, lines longer than a block")
        << QStringList{u"--exact"_s, u"t"_s}
        << Files{{u"t"_s, lines(100, "\t", "\n", 4) + longDigits + " 1 2 3 4 5 6 7\n"
                              + lines(50, " ", "\n", 5) + "1 2 3 4 5 6 7 " + longDigits + "e-9"}}
        << QString();
    QTest::newRow("--json, failures in the output")
        << QStringList{u"--json"_s, u"t"_s} << Files{{u"t"_s, lines(300, " ", "\n", 6)}}
        << QString();
    QTest::newRow("--csv --header --append, line breaks inside quotes")
        << QStringList{u"--csv"_s,
                       u"--header"_s,
                       u"--append"_s,
                       u"-f"_s,
                       u"x1,x1~,xi,xi~,y1,y1~,yi,yi~"_s,
                       u"c"_s}
        << Files{{u"c"_s, bom + csvRecords(200, 7)}} << QString();
    // The open quote takes in the line after it up to the end of the input. It belongs to column
    // 9, one of the operands asked for, so the reader cannot know before the end where that record
    // stops.
    QTest::newRow("--csv, a quote not closed at the end")
        << QStringList{u"--csv"_s, u"-f"_s, u"2-9"_s, u"c"_s}
        << Files{{u"c"_s, csvRecords(150, 8) + "1,2,3,4,5,6,7,8,\"open\n1,2,3,4,5,6,7,8\n"}}
        << QString();
    // The euro sign is the three bytes E2 82 AC, so blocks of 1 and 5 bytes can end inside a
    // delimiter.
    QTest::newRow("a delimiter of three bytes")
        << QStringList{u"-d"_s, u"\u20ac"_s, u"t"_s}
        << Files{{u"t"_s, lines(300, QByteArray("\xE2\x82\xAC"), "\n", 9)}} << QString();
    QTest::newRow("-a, formulas and bytes that are no UTF-8")
        << QStringList{u"-a"_s, u"t"_s}
        << Files{{u"t"_s, lines(200, "\t", "\n", 10) + "a\tb\tc\td\te\tf\tg\t\xff\n"
                              + lines(100, "\t", "\n", 11)}}
        << QString();
    // Messages name each file; a header in each, written once; an input the header ends.
    QTest::newRow("several files and standard input, headers")
        << QStringList{u"--csv"_s, u"--header"_s, u"-f"_s, u"x1,x1~,xi,xi~,y1,y1~,yi,yi~"_s,
                       u"a"_s,     u"-"_s,        u"b"_s,  u"a"_s}
        << Files{{u"a"_s, csvRecords(120, 12)},
                 {u"b"_s, "x1,x1~\n1,2\n"_ba},
                 {u"s"_s, csvRecords(80, 13)}}
        << u"s"_s;
    // The UTF-16 file stands between two good ones, so its message has to keep its place among
    // theirs. Its literal is split after FE because a hexadecimal escape would otherwise take in
    // the digit 1 as well.
    QTest::newRow("several files, a UTF-16 one among them")
        << QStringList{u"a"_s, u"u"_s, u"b"_s}
        << Files{{u"a"_s, lines(100, " ", "\n", 14)},
                 {u"u"_s, "\xFF\xFE"
                          "1\0"_ba},
                 {u"b"_s, lines(100, "\t", "\n", 15)}}
        << QString();
}

// Each input against one thread's answers, in blocks from one byte to many records.
void TestParallel::sameAsOneThread()
{
    QFETCH(QStringList, arguments);
    QFETCH(Files, files);
    QFETCH(QString, standardInput);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const auto &[name, bytes] : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // The reference: one job, with a block larger than any of the inputs in the rows.
    const Outcome one =
        runProgram(QStringList{u"-j1"_s} + arguments, folder.path(), standardInput, "1048576");
    // 0 or 1 means that records were read, with or without failures. A usage error gives 2 and a
    // timeout -1, and many runs that fail alike would otherwise compare as equal.
    QVERIFY(one.status == 0 || one.status == 1);
    // Guards against comparing nothing with nothing.
    QVERIFY(!one.output.isEmpty());
    // Sizes 1 and 5 cut inside fields and multibyte characters, 64 is near the length of a line,
    // and 1048576 holds a whole input. With two job counts that makes ten runs a row.
    for (const QByteArray &blockSize : {"1"_ba, "5"_ba, "64"_ba, "1000"_ba, "1048576"_ba}) {
        for (const QString &jobs : {u"2"_s, u"7"_s}) {
            const Outcome many = runProgram(QStringList{u"--jobs="_s + jobs} + arguments,
                                            folder.path(), standardInput, blockSize);
            // Names the failing pair in the report, since the row name alone does not tell which
            // of the ten runs differed.
            const QByteArray where = "blocks of " + blockSize + ", " + jobs.toLatin1() + " jobs";
            QVERIFY2(many.output == one.output, where);
            QVERIFY2(many.errors == one.errors, where);
            QVERIFY2(many.status == one.status, where);
        }
    }
}

// The same in this process, from an input that arrives in small pieces and never waits: the
// workers start, and what they answer is one thread's.
void TestParallel::sameInThisProcess()
{
    const QByteArray text = csvRecords(300, 16);
    const QStringList csv{u"--csv"_s, u"--header"_s, u"--append"_s, u"-f"_s, u"2-9"_s};
    // Pieces of a mebibyte are larger than the text, so here a read is not cut short by the piece
    // size.
    const Outcome one = runHere(QStringList{u"-j1"_s} + csv, text, 1 << 20);
    // Some records have to fail, or the comparison of the errors below would prove nothing.
    QVERIFY(!one.errors.isEmpty());
    // The reference run above has already counted threads, so its number is dropped before the
    // runs with four jobs.
    PieceSource::threadsSeen = 0;
    // The block size is read from the environment of this process here, unlike in runProgram, so
    // it is set around the runs and removed after them for the tests that follow.
    for (const QByteArray &blockSize : {"1"_ba, "100"_ba, "1048576"_ba}) {
        qputenv("QORVEL_BLOCK_SIZE", blockSize);
        // A piece of 3 bytes is larger than a block of 1 and far smaller than one of 100, so reads
        // both overfill and underfill a block.
        for (const std::size_t piece : {std::size_t(3), std::size_t(4096), std::size_t(1) << 20}) {
            const Outcome many = runHere(QStringList{u"-j4"_s} + csv, text, piece);
            QCOMPARE(many.output, one.output);
            QCOMPARE(many.errors, one.errors);
            QCOMPARE(many.status, one.status);
        }
    }
    qunsetenv("QORVEL_BLOCK_SIZE");
#ifdef Q_OS_LINUX
    // Five is the four jobs of -j4 and one thread beside them. Equal output alone would also come
    // from a program that quietly worked on one thread.
    QVERIFY2(PieceSource::threadsSeen >= 5, "no worker thread ran while the file was read");
#endif
}

void TestParallel::answersEachRecordAtOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("blockSize");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QList<QByteArray>>("answers"); // after each write
    QTest::addColumn<QByteArray>("errors");

    // The first answer is 1·5 - 3·7, 2·6 - 4·8, 1·7 + 3·5 and 2·8 + 4·6. The failing line in the
    // middle still gets an answer, an empty line, so the peer is not left waiting.
    const QList<QByteArray> lines{"1 2 3 4 5 6 7 8\n"_ba, "x\n"_ba, "2 0 0 0 3 0 0 0\n"_ba};
    const QList<QByteArray> answers{"-16\t-20\t22\t40\n"_ba, "\n"_ba, "6\t0\t0\t0\n"_ba};
    const QByteArray error = "qorvel: line 2: 1 field, not 8\n";
    // The three lines together are far shorter than this block, so a program that waited for a
    // full block would not answer the first one.
    QTest::newRow("lines, blocks larger than all")
        << QStringList{u"-j4"_s} << "1048576"_ba << lines << answers << error;
    QTest::newRow("lines, blocks of a byte")
        << QStringList{u"-j4"_s} << "1"_ba << lines << answers << error;
    // A record with a line break inside quotes is answered once it has ended.
    QTest::newRow("--csv, a record in two writes")
        << QStringList{u"-j3"_s, u"--csv"_s, u"--header"_s, u"--append"_s, u"-f"_s, u"2-9"_s}
        << "16"_ba
        << QList<QByteArray>{"n,a,b,c,d,e,f,g,h\n"_ba, "\"two\nlines\",1,2,3,4,5,6,7,8\r\n"_ba,
                             "\"open\n"_ba, "still\",2,0,0,0,3,0,0,0\n"_ba}
        << QList<QByteArray>{"n,a,b,c,d,e,f,g,h,1,1~,i,i~\n"_ba,
                             "\"two\nlines\",1,2,3,4,5,6,7,8,-16,-20,22,40\n"_ba, ""_ba,
                             "\"open\nstill\",2,0,0,0,3,0,0,0,6,0,0,0\n"_ba}
        << ""_ba;
}

// A peer that writes a record and waits for its answer gets it before it writes the next.
void TestParallel::answersEachRecordAtOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, blockSize);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QByteArray, errors);
    QProcess qorvel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QORVEL_BLOCK_SIZE"_s, QString::fromLatin1(blockSize));
    qorvel.setProcessEnvironment(environment);
    qorvel.start(qorvel_program::path(), arguments);
    QVERIFY(qorvel.waitForStarted(20000));
    for (qsizetype i = 0; i < writes.size(); ++i) {
        // One record goes out and its answer is awaited before the next is written. The byte count
        // of the expected answer ends the wait, so a row must give it to the last byte.
        qorvel.write(writes[i]);
        QByteArray got;
        // Nothing to wait for where no answer is due; the next write then shows it came late.
        while (got.size() < answers[i].size() && qorvel.waitForReadyRead(20000))
            got += qorvel.readAllStandardOutput();
        QCOMPARE(got, answers[i]);
        // Having answered, the program must still be there for the next record.
        QCOMPARE(qorvel.state(), QProcess::Running);
    }
    qorvel.closeWriteChannel();
    QVERIFY(qorvel.waitForFinished(20000));
    // Closing the input must bring out nothing more: an answer that appears here was held back.
    QCOMPARE(qorvel.readAllStandardOutput(), QByteArray());
    QCOMPARE(qorvel.readAllStandardError(), errors);
}

void TestParallel::jobsOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<int>("status");
    const QByteArray usage = "Try 'qorvel --help' for more information.\n";
    // The value may stand apart, be joined to the short option, or follow an equals sign. 0 and
    // 257 lie just outside the range of 1 to 256.
    QTest::newRow("-j N") << QStringList{u"-j"_s, u"3"_s} << ""_ba << 0;
    QTest::newRow("-jN") << QStringList{u"-j16"_s} << ""_ba << 0;
    QTest::newRow("--jobs N") << QStringList{u"--jobs"_s, u"1"_s} << ""_ba << 0;
    QTest::newRow("zero") << QStringList{u"--jobs=0"_s}
                          << "qorvel: invalid number of jobs '0' (1 to 256)\n" + usage << 2;
    QTest::newRow("no number") << QStringList{u"-j"_s, u"many"_s}
                               << "qorvel: invalid number of jobs 'many' (1 to 256)\n" + usage << 2;
    QTest::newRow("too many") << QStringList{u"-j257"_s}
                              << "qorvel: invalid number of jobs '257' (1 to 256)\n" + usage << 2;
    QTest::newRow("no value") << QStringList{u"--jobs"_s}
                              << "qorvel: option '--jobs' requires an argument\n" + usage << 2;
}

void TestParallel::jobsOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, errors);
    QFETCH(int, status);
    // The file comes before the options so that a bare --jobs is the last argument. Put after it,
    // "in" would be taken as the option's value and the row for a missing value would test
    // something else.
    std::vector<std::string> utf8{"in"};
    for (const QString &argument : arguments)
        utf8.push_back(argument.toStdString());
    FileChannels channels("1 2 3 4 5 6 7 8\n", 1 << 20);
    QCOMPARE(runQorvel(utf8, channels), status);
    QCOMPARE(channels.errors, errors);
    // A usage error ends the run before any record is answered, so the output is empty although
    // the file holds a good line.
    QCOMPARE(channels.output, status == 0 ? "-16\t-20\t22\t40\n"_ba : ""_ba);
}

// This main makes a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestParallel)
#include "tst_parallel.moc"
