// SPDX-License-Identifier: GPL-3.0-or-later
#include "Channels.h"
#include "Console.h"
#include "Input.h"
#include "LineProduct.h"
#include "Messages.h"
#include "Options.h"
#include "Output.h"
#include "ParallelAnswerer.h"
#include "RecordWriter.h"

#include <algorithm>
#include <cstring>

namespace qorvel::cli {

namespace {

// Standard input, through the channels.
class StandardInput final : public InputSource
{
public:
    explicit StandardInput(Channels &channels)
        : channels(channels)
    {}
    std::ptrdiff_t read(char *buffer, std::size_t size) override
    {
        return channels.readInput(buffer, size);
    }
    std::string lastError() const override { return channels.lastError(); }
    bool mayWait() override { return channels.inputMayWait(); }

private:
    Channels &channels;
};

// Answers every record of the inputs in turn, one output record for each: the reading
// thread's, and one for each worker thread that answers blocks of them.
class Batch
{
public:
    enum class Role { Reader, Worker };
    Batch(const Options &options, Channels &channels, Output &output, Role role);
    friend class BatchWorker;

    // Inputs are answered in the order given. One that cannot be opened gets a message and the
    // next is tried, so a bad name does not end the run.
    void run()
    {
        for (const std::string &file : options.files) {
            // Tested before each input, so that once the output has stopped no further file is
            // opened.
            if (output.isStopped())
                return;
            if (file == "-") {
                StandardInput input(channels);
                read(input, {});
                continue;
            }
            std::string why;
            const auto input = channels.openFile(file, why);
            if (!input) {
                output.message(terminalSafe(file) + ": " + why);
                continue;
            }
            read(*input, terminalSafe(file));
        }
        output.flush();
    }

private:
    // `name`: empty for standard input.
    void read(InputSource &source, const std::string &name)
    {
        // State that belongs to one input is reset here. headerWritten is left alone, so a second
        // input's header is used for its columns but not written again.
        inputName = name;
        lineNumber = 0;
        headerPending = options.header;
        skipInput = false;
        picks.clear();
        // Column numbers become indexes: 3 gives 2. The numbers must be at least 1 here, as 0
        // would wrap to the largest index. With a header, picks stays empty until useHeader fills
        // it, since a pick may be a name.
        if (!options.header)
            for (const Options::Pick &pick : options.fields)
                picks.push_back(std::size_t(pick.number - 1));

        BufferedInput input(source, [this] { return output.flush(); });
        // Looked at before any record is read: a UTF-16 input is refused whole with one message,
        // and run goes on to the next.
        const StartEncoding encoding = readStart(input);
        if (encoding != StartEncoding::Utf8) {
            const char *order = encoding == StartEncoding::Utf16LittleEndian ? "little" : "big";
            output.message((name.empty() ? std::string("standard input") : name) + " is UTF-16 ("
                           + order
                           + "-endian), not UTF-8: convert it first, such as with iconv -f "
                             "UTF-16 -t UTF-8");
            return;
        }
        if (parallel) {
            HereAnswerer here(*this);
            parallel->answer(input, source, 0, here, headerPending);
        } else {
            answerRecords(input);
        }
        // Looked at after the answering, so records that came before a read error still have their
        // output.
        if (!input.error().empty())
            output.message((name.empty() ? std::string() : name + ": ")
                           + "read error: " + input.error());
    }

    // A worker's: the records of a block of the input `lead` reads, the header read.
    void answerBlock(const Batch &lead, std::string_view records, long long linesBefore)
    {
        // The lead's members are copied without a lock, so its inputName and picks must not change
        // while a worker may be answering a block.
        inputName = lead.inputName;
        // Lines are counted from the start of the input, not of the block: with 1000 lines before
        // it, the block's first line is reported as 1001.
        lineNumber = linesBefore;
        // Must be false, or the first record of every block would be taken for a header.
        headerPending = false;
        skipInput = false;
        picks = lead.picks;
        MemorySource source(records);
        BufferedInput input(source, [] { return true; });
        input.fill(); // the readers expect bytes read before they start
        answerRecords(input);
    }

    // What the reading thread answers itself: a header, a record longer than a block.
    class HereAnswerer final : public BlockAnswerer
    {
    public:
        explicit HereAnswerer(Batch &batch)
            : batch(batch)
        {}
        bool answer(std::string_view records, long long linesBefore) override
        {
            // headerPending and picks stay as they are, unlike in answerBlock: a header that
            // arrives here fills the lead's own picks, which the workers' batches then copy.
            batch.lineNumber = linesBefore;
            MemorySource source(records);
            BufferedInput input(source, [] { return true; });
            input.fill();
            batch.answerRecords(input);
            // False once useHeader or answer has given up on the header, which tells the caller
            // that the input's other records are not wanted.
            return !batch.skipInput;
        }

    private:
        Batch &batch;
    };

    void answerRecords(BufferedInput &input)
    {
        if (options.delimiter) {
            DelimitedReader reader(input, *options.delimiter);
            DelimitedRecord record;
            // skipInput is tested before the next record is read, so a header that fails ends the
            // loop at once.
            while (!skipInput && reader.next(record)) {
                const long long first = lineNumber + 1;
                lineNumber += record.lines;
                answer(record.fields, record.problem, record.emptyLine, first);
                if (!output.flushIfFull())
                    return;
            }
        } else {
            LineReader reader(input);
            while (!skipInput) {
                const auto line = reader.next();
                if (!line)
                    break;
                ++lineNumber;
                // The fields are views into the line, so they are answered before the next line is
                // read.
                split(*line);
                answer(splitFields, splitProblem, splitBlank, lineNumber);
                if (!output.flushIfFull())
                    return;
            }
        }
    }

    std::string where(long long line) const
    {
        return inputName.empty() ? "line " + std::to_string(line)
                                 : inputName + ":" + std::to_string(line);
    }

    // A line read without a delimiter: in the Numeric mode at every tab where it holds one
    // (blanks round a field ignored), else at runs of blanks; in the Alphabetic mode at tabs,
    // the fields as written.
    void split(std::string_view line)
    {
        splitFields.clear();
        splitProblem.reset();
        if (options.mode == EntryMode::Alphabetic) {
            // Just a line with no characters is blank in this mode; one of spaces is a record with
            // a single field.
            splitBlank = line.empty();
            for (std::size_t start = 0;;) {
                const std::size_t tab = line.find('\t', start);
                // Empty fields are kept: "a", two tabs and "b" give three fields. At the last
                // field tab is npos, and substr cuts the too large count at the end of the line.
                splitFields.push_back(line.substr(start, tab - start));
                if (tab == std::string_view::npos)
                    break;
                start = tab + 1;
            }
            return;
        }
        // A line of nothing but spaces and tabs is blank here, and leaves splitFields empty.
        splitBlank = line.find_first_not_of(" \t") == std::string_view::npos;
        if (splitBlank)
            return;
        const char *const begin = line.data();
        const char *const end = begin + line.size();
        if (const void *firstTab = std::memchr(begin, '\t', line.size())) {
            // Fields at every tab, one pass; blanks trimmed only where a field has them.
            const char *tab = static_cast<const char *>(firstTab);
            for (const char *start = begin;;) {
                // Trimming moves two pointers towards each other. In a field of spaces alone
                // `from` reaches `to`, giving an empty field, which is kept so that the later
                // fields hold their positions.
                const char *from = start, *to = tab;
                while (from != to && *from == ' ')
                    ++from;
                while (to != from && to[-1] == ' ')
                    --to;
                splitFields.emplace_back(from, std::size_t(to - from));
                // `end` stands for a tab after the last field. The test comes after the field is
                // added, so a line that ends in a tab gets an empty last field.
                if (tab == end)
                    break;
                start = tab + 1;
                const void *next = std::memchr(start, '\t', std::size_t(end - start));
                tab = next ? static_cast<const char *>(next) : end;
            }
        } else {
            // Without tabs there are no empty fields: spaces before, between and after are
            // skipped, so "  1   2 " gives "1" and "2".
            for (std::size_t i = 0;;) {
                while (i < line.size() && line[i] == ' ')
                    ++i;
                // Reached after trailing spaces, which would otherwise add an empty field.
                if (i == line.size())
                    break;
                const std::size_t start = i;
                while (i < line.size() && line[i] != ' ')
                    ++i;
                splitFields.push_back(line.substr(start, i - start));
            }
        }
        splitLine = line;
    }

    // Why a record holds too few or too many fields, with what may help.
    std::string countProblem(std::span<const std::string_view> fields) const
    {
        std::string why = counted(fields.size(), "field", "fields");
        if (!picks.empty())
            why += ", too few for column "
                   + std::to_string(*std::max_element(picks.begin(), picks.end()) + 1)
                   + " of --fields";
        else
            why += ", not 8";
        const auto empty = std::find_if(fields.begin(), fields.end(),
                                        [](std::string_view f) { return f.empty(); });
        // The first empty field is named, counted from 1.
        if (empty != fields.end() && options.mode == EntryMode::Numeric)
            why += "; field " + std::to_string(empty - fields.begin() + 1) + " is empty";
        if (!options.delimiter && fields.size() < std::size_t(FieldCount)) {
            // The hint goes by the more frequent separator, and a tie goes to commas: two commas
            // and two semicolons suggest --csv.
            const auto commas = std::count(splitLine.begin(), splitLine.end(), ',');
            const auto semicolons = std::count(splitLine.begin(), splitLine.end(), ';');
            if (commas > 0 && commas >= semicolons)
                why += "; for comma-separated input use --csv";
            else if (semicolons > 0)
                why += "; for semicolon-separated input use -d ';'";
        }
        return why;
    }

    void useHeader(std::span<const std::string_view> names, long long line)
    {
        headerPending = false;
        // Runs in the order of options.fields, so that picks[f] is the column of operand f.
        for (const Options::Pick &pick : options.fields) {
            if (pick.number > 0) {
                picks.push_back(std::size_t(pick.number - 1));
                continue;
            }
            const auto trimmed = [](std::string_view text) {
                const std::size_t first = text.find_first_not_of(' ');
                // For a name of spaces alone find_last_not_of would find nothing either, so the
                // empty result is given before the subtraction.
                return first == std::string_view::npos
                           ? text.substr(0, 0)
                           : text.substr(first, text.find_last_not_of(' ') - first + 1);
            };
            // The header's names are compared without the spaces round them, the asked name as it
            // stands. Where two columns share a name, the first is taken.
            const auto found = std::find_if(names.begin(), names.end(), [&](std::string_view n) {
                return trimmed(n) == pick.name;
            });
            if (found == names.end()) {
                output.message(where(line) + ": the header has no column " + quoted(pick.name)
                               + "; the records of this input are not read");
                // picks may be half filled by now. skipInput keeps it from being used, and read
                // clears it for the next input.
                skipInput = true;
                return;
            }
            picks.push_back(std::size_t(found - names.begin()));
        }
        // Reached after every pick is resolved, so a header that fails writes nothing and a later
        // input's header can still be the one written.
        if (!headerWritten)
            writer.header(names);
        headerWritten = true;
    }

    void answer(std::span<const std::string_view> fields, const std::optional<std::string> &problem,
                bool blank, long long line)
    {
        // Comes before the test for blank, so a blank first line is taken as the header too.
        if (headerPending) {
            if (problem) {
                output.message(where(line) + ": the header: " + *problem
                               + "; the records of this input are not read");
                skipInput = true;
                return;
            }
            useHeader(fields, line);
            return;
        }
        if (blank) {
            writer.blank();
            return;
        }
        // A failed record gets a message and also a record in the output, so the output keeps one
        // record for each one answered.
        const auto fail = [&](const std::string &why) {
            const std::string message = where(line) + ": " + why;
            output.message(message);
            writer.failure(fields, message);
        };
        if (problem)
            return fail(*problem);
        Fields operands;
        if (!picks.empty()) {
            // One comparison covers all the indexes used below. A picks that is not empty must
            // hold at least FieldCount of them, since the loop reads that many.
            if (*std::max_element(picks.begin(), picks.end()) >= fields.size())
                return fail(countProblem(fields));
            for (int f = 0; f < FieldCount; ++f)
                operands[std::size_t(f)] = fields[picks[std::size_t(f)]];
        } else {
            if (fields.size() != std::size_t(FieldCount))
                return fail(countProblem(fields));
            std::copy(fields.begin(), fields.end(), operands.begin());
        }
        // Tests the eight operands, not the record's other columns, so bytes that are not UTF-8 in
        // an unpicked column do not fail it.
        if (options.mode == EntryMode::Alphabetic)
            for (int f = 0; f < FieldCount; ++f)
                if (!isUtf8(operands[std::size_t(f)]))
                    return fail(std::string(FieldNames[f]) + " is not UTF-8");
        // multiply gives a reason when it fails; otherwise the result is in pieces, a member used
        // again for every record.
        if (const auto why = product.multiply(operands, pieces))
            return fail(*why);
        writer.product(fields, pieces);
    }

    const Options &options;
    Channels &channels;
    Output &output;
    const LineProduct product;
    RecordWriter writer;
    ProductPieces pieces;

    std::string inputName;
    // The lines counted so far in the current input, so the next record starts one further on.
    long long lineNumber = 0;
    // headerPending: the next record is the header. headerWritten: set once and kept across
    // inputs. skipInput: the rest of the current input is dropped.
    bool headerPending = false, headerWritten = false, skipInput = false;
    std::vector<std::size_t> picks; // 0-based, in operand order; empty for the first eight
    std::vector<std::string_view> splitFields;
    std::optional<std::string> splitProblem;
    std::string_view splitLine;
    bool splitBlank = false;
    // Set where more than one thread answers; destroyed first, its threads stopped before the
    // rest goes.
    std::unique_ptr<ParallelAnswerer> parallel;
};

// A worker thread's answerer: a Batch of its own, writing into the worker's output.
class BatchWorker final : public BlockAnswerer
{
public:
    BatchWorker(const Batch &lead, Output &output, const Options &options, Channels &channels)
        : lead(lead)
        , batch(options, channels, output, Batch::Role::Worker)
    {}
    bool answer(std::string_view records, long long linesBefore) override
    {
        batch.answerBlock(lead, records, linesBefore);
        // A block cannot end the input: answerBlock clears skipInput and headerPending, and
        // skipInput is set just while a header is pending.
        return true;
    }

private:
    const Batch &lead;
    Batch batch;
};

Batch::Batch(const Options &options, Channels &channels, Output &output, Role role)
    : options(options)
    , channels(channels)
    , output(output)
    , product(options, options.json)
    , writer(options, output)
{
    // A worker's Batch must not get a ParallelAnswerer, whose workers would each build another
    // Batch in turn. With parallel null, it answers on the thread that calls it.
    if (role == Role::Worker)
        return;
    // The cap applies to the default alone: a positive options.jobs is taken as given. With one
    // job parallel stays null and read answers the records itself.
    const int jobs = options.jobs > 0 ? options.jobs : std::min(availableCores(), DefaultJobsCap);
    if (jobs > 1)
        parallel = std::make_unique<ParallelAnswerer>(
            jobs, ParallelAnswerer::blockSizeFromEnvironment(), options.delimiter, output,
            [this, &options, &channels](Output &out) {
                // Each worker has its own lineNumber, picks and pieces, so these need no lock. The
                // lambda and the workers hold this Batch's address, so it must not be moved.
                return std::make_unique<BatchWorker>(*this, out, options, channels);
            });
}

int usageFailure(Channels &channels, const std::string &message)
{
    channels.writeError("qorvel: " + message + "\nTry 'qorvel --help' for more information.\n");
    return UsageFailure;
}

int writeText(Channels &channels, const std::string &text)
{
    // A closed pipe gives its own exit status with no message; a failed write is reported and
    // gives Failure.
    switch (channels.writeOutput(text)) {
    case Channels::Written::Done:
        return Success;
    case Channels::Written::ClosedPipe:
        return ClosedPipe;
    case Channels::Written::Failed:
        break;
    }
    channels.writeError("qorvel: write error: " + channels.lastError() + "\n");
    return Failure;
}

// Names that are no file: refused before anything is read. A name that reads as a number
// says how operands are given.
bool filesExist(const Options &options, Channels &channels)
{
    // Gathers every missing name before writing, so one run shows them all.
    std::string missing;
    bool looksLikeOperands = false;
    for (const std::string &file : options.files) {
        if (file == "-" || channels.exists(file))
            continue;
        missing += "qorvel: " + terminalSafe(file) + ": no such file\n";
        // One number among the missing names is enough. A file that exists under such a name was
        // already passed over above.
        looksLikeOperands = looksLikeOperands || asciiToDouble(file).has_value();
    }
    if (missing.empty())
        return true;
    // The count is of all the arguments, not just the missing ones: seven numbers give a count of
    // 7, which shows how far off eight it is.
    if (looksLikeOperands)
        missing += "qorvel: "
                   + counted(options.files.size(), "argument is read as a file",
                             "arguments are read as files")
                   + ": exactly eight arguments are the operands of one product\n";
    channels.writeError(missing);
    return false;
}

} // namespace

int runQorvel(const std::vector<std::string> &arguments, Channels &channels)
{
    const Invocation invocation =
        parseArguments(arguments, [&](const std::string &name) { return channels.exists(name); });
    switch (invocation.kind) {
    case Invocation::Kind::Help:
        return writeText(channels, helpText());
    case Invocation::Kind::Version:
        return writeText(channels, versionText());
    case Invocation::Kind::UsageError:
        return usageFailure(channels, invocation.usageError);
    case Invocation::Kind::Run:
        break;
    }

    const Options &options = invocation.options;
    Output output(channels);
    if (options.operands.empty()) {
        if (!filesExist(options, channels))
            return UsageFailure;
        // The temporary Batch is destroyed at the end of this statement, which stops its worker
        // threads before the status is read.
        Batch(options, channels, output, Batch::Role::Reader).run();
        return output.status;
    }

    Fields fields;
    for (int f = 0; f < FieldCount; ++f)
        fields[std::size_t(f)] = options.operands[std::size_t(f)];
    if (options.mode == EntryMode::Alphabetic)
        for (int f = 0; f < FieldCount; ++f)
            if (!isUtf8(fields[std::size_t(f)])) {
                channels.writeError("qorvel: " + std::string(FieldNames[f]) + " is not UTF-8\n");
                return Failure;
            }
    const LineProduct product(options, options.json);
    ProductPieces pieces;
    if (const auto why = product.multiply(fields, pieces)) {
        channels.writeError("qorvel: " + *why + "\n");
        return Failure;
    }
    // There is no input record, so the fields are empty and --append has nothing to put first.
    RecordWriter(options, output).product({}, pieces);
    // Comes before the status is read, so that a failure to write what is still held can show in
    // it.
    output.flush();
    return output.status;
}

} // namespace qorvel::cli
