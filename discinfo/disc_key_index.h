#pragma once
// The keys of data.cd's records, kept in memory between detections so that
// finding a disc costs one look at the file's identity instead of a read per
// record. Whenever the file's identity differs from the one the keys were
// read at (another program wrote it, or it was replaced), the keys are read
// again, four bytes per record.
//
// The keys are also kept in a file of their own (data.cd.keys) with the
// identity they were read at, so that the first detection of the next run
// reads one small file instead of a key from every record: 10,000 reads at
// 10,000 discs. The file is only a copy: one that does not match data.cd's
// identity, or is damaged or missing, is read past and written anew.
#include "platform/recordfile/record_file.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class DiscKeyIndex {
public:
    // copyPath: where the keys are kept between runs.
    explicit DiscKeyIndex(QString copyPath) : copyPath_(std::move(copyPath)) {}

    // Makes the index describe the file as it is now (identity taken from
    // the open file). On failure the index is empty and error says why.
    bool refresh(RecordFile& file, const FileIdentity& now, QString* error);

    // The number (from 1) of the first whole record with this key, 0 when none.
    int firstRecordWith(int32_t key) const;

    // Our own write of one record, so the index stays current without a
    // rescan. before and after are the file's identities around the write.
    void noteWrite(int recordNo, int32_t key, const FileIdentity& before, const FileIdentity& after);

    // Forgets the keys, the kept copy too.
    void invalidate();

private:
    bool readCopy(const FileIdentity& now);
    void writeCopy() const;

    QString copyPath_;
    std::optional<FileIdentity> identity_;
    std::vector<int32_t> keys_; // entry 0 is record 1
};
