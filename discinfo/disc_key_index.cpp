#include "discinfo/disc_key_index.h"

#include "discinfo/data_cd_layout.h"

#include <algorithm>

bool DiscKeyIndex::refresh(RecordFile& file, const FileIdentity& now, QString* error)
{
    if (identity_ && *identity_ == now)
        return true;
    invalidate();
    // A trailing fragment shorter than a record is not a record.
    const int64_t count = now.size / datacd::kRecordSize;
    std::vector<int32_t> keys;
    keys.reserve(size_t(count));
    for (int64_t n = 1; n <= count; ++n) {
        char bytes[datacd::kKeySize];
        if (!file.readAt(datacd::recordOffset(int(n)) + datacd::kKeyOffset, bytes, datacd::kKeySize)) {
            if (error)
                *error = file.errorString();
            return false;
        }
        keys.push_back(datacd::decodeKey(bytes));
    }
    keys_ = std::move(keys);
    identity_ = now;
    return true;
}

int DiscKeyIndex::firstRecordWith(int32_t key) const
{
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    return it == keys_.end() ? 0 : int(it - keys_.begin()) + 1;
}

void DiscKeyIndex::noteWrite(int recordNo, int32_t key, const FileIdentity& before, const FileIdentity& after)
{
    if (!identity_ || *identity_ != before || recordNo < 1) {
        invalidate();
        return;
    }
    const auto index = size_t(recordNo - 1);
    if (index < keys_.size())
        keys_[index] = key;
    else if (index == keys_.size())
        keys_.push_back(key);
    else {
        invalidate();
        return;
    }
    if (after.size / datacd::kRecordSize != int64_t(keys_.size())) {
        invalidate();
        return;
    }
    identity_ = after;
}

void DiscKeyIndex::invalidate()
{
    identity_.reset();
    keys_.clear();
}
