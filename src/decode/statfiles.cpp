/*
 * Writes the kept rows of a data set as an SPSS or Stata file through ReadStat, straight to an
 * open descriptor. The order is fixed: writer settings, then label sets and variables, then rows,
 * then the closing call, because the head of the file describes the columns before any row.
 * Columns, shortened labels and ReadStat variables share one index. The first ReadStat error stops
 * the rows and becomes the caller's message.
 */
#include "decode/statfiles.h"

#include <readstat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace decode {

namespace {

// ReadStat passes the pieces of the file here, with ctx pointing at the descriptor. One write may
// take fewer bytes than asked, so the loop goes on from the first byte not yet written: if 60 of
// 100 bytes are taken, the next call offers 40. A result of zero or below gives up with -1.
ssize_t WriteBytes(const void* data, size_t len, void* ctx) {
    const int fd = *static_cast<int*>(ctx);
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < len) {
        const ssize_t n = ::write(fd, p + done, len - done);
        if (n <= 0) return -1;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(len);
}

// Stata's extended missing value for "keine Angabe".
constexpr char kNoAnswerTag = 'a';

// Decides both how a column is declared and which insert call its values take in the row loop. A
// kind moved to another width here also needs an insert branch for that width there.
readstat_type_t NumericType(Kind k) {
    switch (k) {
        case Kind::Flag:
        case Kind::YesNo:
        case Kind::Scale:
            return READSTAT_TYPE_INT8;
        case Kind::Choice:
            return READSTAT_TYPE_INT32;
        default:
            return READSTAT_TYPE_DOUBLE;  // every 32-bit number, which Stata's long cannot
    }
}

// Owns the ReadStat writer, so that both returns free it. The label sets and variables made from
// it belong to it and are not freed one by one.
struct Writer {
    readstat_writer_t* w = readstat_writer_init();
    ~Writer() { readstat_writer_free(w); }
};

}  // namespace

bool WriteStatFile(int fd, StatFormat format, const Dataset& data, const Columns& columns,
                   std::string& error) {
    const bool dta = format == StatFormat::Dta;
    // Stata keeps 80 characters of a variable label; SPSS 255 bytes of a variable label and 120
    // of a value label.
    const std::size_t varLabelChars = dta ? 80 : 255;
    // 80 characters of at most 4 UTF-8 bytes each make 320 bytes, so for Stata the character count
    // is the limit that bites; for SPSS it is the byte count.
    const std::size_t varLabelBytes = dta ? 320 : 255;
    const std::size_t valueLabelBytes = dta ? 320 : 120;
    const std::vector<std::string> labels = FitLabels(columns.All(), varLabelChars, varLabelBytes);

    Writer writer;
    readstat_writer_t* w = writer.w;
    readstat_set_data_writer(w, WriteBytes);
    readstat_writer_set_file_label(w, "Quovena");
    if (dta) readstat_writer_set_file_format_version(w, 118);
    // SPSS keeps every number as 8 bytes; the row compression stores small whole numbers, the
    // flags of nearly every column, in one.
    if (!dta) readstat_writer_set_compression(w, READSTAT_COMPRESS_ROWS);

    const auto& sets = columns.Sets();
    // A set is made once for the columns whose 0 is a value and once for those whose 0 is
    // missing: in Stata that 0 is written as the extended missing value .a, labelled so.
    std::vector<readstat_label_set_t*> made(sets.size() * 2, nullptr);
    auto labelSet = [&](int i, bool zeroMissing) -> readstat_label_set_t* {
        if (i < 0) return nullptr;
        const bool tagged = dta && zeroMissing;
        // Each set has two slots, plain and tagged: set 3 uses slots 6 and 7. Without Stata the
        // odd slots stay null.
        auto& m = made[static_cast<std::size_t>(i) * 2 + (tagged ? 1 : 0)];
        if (!m) {
            const ValueLabels& vl = sets[static_cast<std::size_t>(i)];
            // Stata names label sets with at most 32 characters.
            std::string name =
                vl.Name.substr(0, 24) + "_" + std::to_string(i) + (tagged ? "m" : "");
            // 24 characters, an underscore, the index and the "m" stay within 32 for an index of
            // up to six digits. The index also keeps sets apart whose names share their first 24
            // characters.
            m = readstat_add_label_set(w, READSTAT_TYPE_INT32, name.c_str());
            for (const auto& [v, l] : vl.Labels) {
                const std::string text = CutUtf8(l, valueLabelBytes, valueLabelBytes);
                // The label of 0 has to hang on .a here, since the rows of these columns hold .a
                // where the answer was 0.
                if (tagged && v == 0)
                    readstat_label_tagged_value(m, kNoAnswerTag, text.c_str());
                else
                    readstat_label_int32_value(m, v, text.c_str());
            }
        }
        return m;
    };

    const auto& cols = columns.All();
    const auto& kept = data.Kept();
    const auto& entries = data.Entries();
    std::vector<readstat_variable_t*> vars;
    vars.reserve(cols.size());
    for (std::size_t ci = 0; ci < cols.size(); ++ci) {
        const Column& c = cols[ci];
        readstat_variable_t* v = nullptr;
        if (c.IsText()) {
            // A string variable is declared with its width in bytes before any row is written, so
            // the longest kept text is measured first. The start at 1 keeps a column of empty
            // texts from having width 0.
            std::size_t width = 1;
            for (std::size_t k : kept) width = std::max(width, columns.Text(c, entries[k]).size());
            v = readstat_add_variable(w, c.Name.c_str(), READSTAT_TYPE_STRING, width);
        } else {
            v = readstat_add_variable(w, c.Name.c_str(), NumericType(c.Type), 0);
            if (readstat_label_set_t* s = labelSet(c.LabelSet, c.ZeroMissing()))
                readstat_variable_set_label_set(v, s);
            // SPSS keeps the 0 in the data and only declares it missing. F11.0 has room for the
            // longest 32-bit number, -2147483648, with its sign.
            if (!dta) {
                readstat_variable_set_format(v, c.Type == Kind::Number ? "F11.0" : "F4.0");
                if (c.ZeroMissing()) readstat_variable_add_missing_double_value(v, 0);
            }
            switch (LevelOf(c)) {
                case Level::Nominal:
                    readstat_variable_set_measure(v, READSTAT_MEASURE_NOMINAL);
                    break;
                case Level::Ordinal:
                    readstat_variable_set_measure(v, READSTAT_MEASURE_ORDINAL);
                    break;
                case Level::Scale:
                    readstat_variable_set_measure(v, READSTAT_MEASURE_SCALE);
                    break;
            }
        }
        readstat_variable_set_label(v, labels[ci].c_str());
        vars.push_back(v);
    }

    // ReadStat keeps this address and passes it to WriteBytes, so the variable must live until the
    // closing call. The row count given here must equal the number of rows inserted below.
    int target = fd;
    readstat_error_t err =
        dta ? readstat_begin_writing_dta(w, &target, static_cast<long>(kept.size()))
            : readstat_begin_writing_sav(w, &target, static_cast<long>(kept.size()));
    std::string text;
    for (std::size_t r = 0; err == READSTAT_OK && r < kept.size(); ++r) {
        const Entry& e = entries[kept[r]];
        err = readstat_begin_row(w);
        for (std::size_t i = 0; err == READSTAT_OK && i < cols.size(); ++i) {
            const Column& c = cols[i];
            readstat_variable_t* v = vars[i];
            if (c.IsText()) {
                text = columns.Text(c, e);
                err = readstat_insert_string_value(w, v, text.c_str());
                continue;
            }
            const std::int32_t n = columns.Number(c, e);
            // The missing mark is tested first, as it would otherwise be stored as an ordinary
            // number. Stata's byte type ends at 100, with the codes above it taken by missing
            // values, hence the clamp: 120 is stored as 100.
            if (n == kMissing)
                err = readstat_insert_missing_value(w, v);
            else if (dta && n == 0 && c.ZeroMissing())
                err = readstat_insert_tagged_missing_value(w, v, kNoAnswerTag);
            else if (NumericType(c.Type) == READSTAT_TYPE_INT8)
                err = readstat_insert_int8_value(
                    w, v, static_cast<std::int8_t>(std::clamp(n, -127, 100)));
            else if (NumericType(c.Type) == READSTAT_TYPE_INT32)
                err = readstat_insert_int32_value(w, v, n);
            else
                err = readstat_insert_double_value(w, v, n);
        }
        if (err == READSTAT_OK) err = readstat_end_row(w);
    }
    // On failure the descriptor may already hold part of a file; it is neither closed nor emptied
    // here.
    if (err == READSTAT_OK) err = readstat_end_writing(w);
    if (err != READSTAT_OK) {
        error = readstat_error_message(err);
        return false;
    }
    return true;
}

}  // namespace decode
