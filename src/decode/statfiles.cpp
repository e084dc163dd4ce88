/*
 * Declares all variables and their value labels to ReadStat first, then feeds it the kept rows one
 * at a time, while a callback passes the finished bytes to the open file descriptor. The variables
 * are made in column order, so the entry of vars at an index belongs to the column at the same
 * index. The choice between SPSS and Stata sets the label limits, the formats and the start call;
 * the row loop serves both. Once rows are being written, the first ReadStat error ends the loops
 * and its message goes to the caller.
 */
#include "decode/statfiles.h"

#include <readstat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace decode {

namespace {

// Cuts UTF-8 text at a character boundary to at most bytes bytes and chars characters.
std::string CutUtf8(const std::string& s, std::size_t bytes, std::size_t chars) {
    // The lead byte tells the length of a character, and one that would cross the byte limit is
    // left out whole. "Größe" cut to 3 bytes gives "Gr", because the two bytes of "ö" would end at
    // 4.
    std::size_t i = 0, n = 0;
    while (i < s.size() && n < chars) {
        std::size_t len = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (i + len > bytes) break;
        i += len;
        ++n;
    }
    return s.substr(0, i);
}

// ReadStat calls this for each piece of output, with the pointer given at the start of writing as
// ctx. A write may take only part of the bytes, so the loop goes on from where it stopped; a
// result of zero or less ends it with -1, which ReadStat reports as an error.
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

// Used both to declare a variable and to choose the insert call for its values, so the two cannot
// drift apart; ReadStat refuses a value whose type differs from the declared one.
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

// Frees the writer on every way out of WriteStatFile. The variables and label sets belong to the
// writer and go with it.
struct Writer {
    readstat_writer_t* w = readstat_writer_init();
    ~Writer() { readstat_writer_free(w); }
};

}  // namespace

// The descriptor stays open and remains the caller's. After a failure the file may already hold
// part of the output.
bool WriteStatFile(int fd, StatFormat format, const Dataset& data, const Columns& columns,
                   std::string& error) {
    const bool dta = format == StatFormat::Dta;
    // Stata keeps 80 characters of a variable label; SPSS 120 bytes of a value label.
    const std::size_t varLabelChars = dta ? 80 : 255;
    // Eighty characters of at most four bytes fill 320, so for Stata the character count decides
    // the cut; for SPSS the byte count does.
    const std::size_t varLabelBytes = dta ? 320 : 255;
    const std::size_t valueLabelBytes = dta ? 320 : 120;

    Writer writer;
    readstat_writer_t* w = writer.w;
    readstat_set_data_writer(w, WriteBytes);
    readstat_writer_set_file_label(w, "Quovena");
    if (dta) readstat_writer_set_file_format_version(w, 118);
    // SPSS keeps every number as 8 bytes; the row compression stores small whole numbers, the
    // flags of nearly every column, in one.
    if (!dta) readstat_writer_set_compression(w, READSTAT_COMPRESS_ROWS);

    const auto& sets = columns.Sets();
    // Filled on first use: columns that share a label set get the same ReadStat set, and a set
    // that no column refers to is not written.
    std::vector<readstat_label_set_t*> made(sets.size(), nullptr);
    auto labelSet = [&](int i) -> readstat_label_set_t* {
        if (i < 0) return nullptr;
        auto& m = made[static_cast<std::size_t>(i)];
        if (!m) {
            // The index keeps names apart that are equal after the cut: 24 characters, the
            // underscore and up to seven digits stay within 32.
            const ValueLabels& vl = sets[static_cast<std::size_t>(i)];
            // Stata names label sets with at most 32 characters.
            std::string name = vl.Name.substr(0, 24) + "_" + std::to_string(i);
            m = readstat_add_label_set(w, READSTAT_TYPE_INT32, name.c_str());
            for (const auto& [v, l] : vl.Labels)
                readstat_label_int32_value(m, v,
                                           CutUtf8(l, valueLabelBytes, valueLabelBytes).c_str());
        }
        return m;
    };

    const auto& cols = columns.All();
    const auto& kept = data.Kept();
    const auto& entries = data.Entries();
    std::vector<readstat_variable_t*> vars;
    vars.reserve(cols.size());
    for (const Column& c : cols) {
        readstat_variable_t* v = nullptr;
        if (c.IsText()) {
            // The width has to be declared before the first row, so the kept rows are read once
            // for it in advance. It counts bytes, not characters, and is at least 1 even where
            // every text is empty.
            std::size_t width = 1;
            for (std::size_t k : kept) width = std::max(width, columns.Text(c, entries[k]).size());
            v = readstat_add_variable(w, c.Name.c_str(), READSTAT_TYPE_STRING, width);
        } else {
            v = readstat_add_variable(w, c.Name.c_str(), NumericType(c.Type), 0);
            if (readstat_label_set_t* s = labelSet(c.LabelSet))
                readstat_variable_set_label_set(v, s);
            // Eleven places hold the longest 32-bit number, -2147483648 with its sign.
            if (!dta) readstat_variable_set_format(v, c.Type == Kind::Number ? "F11.0" : "F4.0");
            readstat_variable_set_measure(
                v, c.Type == Kind::Number ? READSTAT_MEASURE_SCALE : READSTAT_MEASURE_NOMINAL);
        }
        readstat_variable_set_label(v, CutUtf8(c.Label, varLabelBytes, varLabelChars).c_str());
        vars.push_back(v);
    }

    // ReadStat keeps this address and hands it to WriteBytes later, so the variable must live
    // until writing has ended. The row count is promised here and has to match the rows that
    // follow.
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
            // One-byte values are held to -127 to 100, because Stata uses the codes from 101 up
            // for missing values; 120 would be stored as 100.
            if (n == kMissing)
                err = readstat_insert_missing_value(w, v);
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
    // Checks the promised row count and writes what comes after the rows, such as Stata's value
    // labels, so the file is incomplete without it.
    if (err == READSTAT_OK) err = readstat_end_writing(w);
    if (err != READSTAT_OK) {
        error = readstat_error_message(err);
        return false;
    }
    return true;
}

}  // namespace decode
