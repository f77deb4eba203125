#pragma once
// Error codes the device returns, numbered as the media control interface
// numbers them, so callers written against that interface read them alike.
namespace mci {

constexpr int kSuccess = 0;
constexpr int kInvalidDeviceId = 257;
constexpr int kUnrecognizedKeyword = 259;
constexpr int kUnrecognizedCommand = 261;
constexpr int kHardware = 262;
constexpr int kInvalidDeviceName = 263; // also: alias not open
constexpr int kDeviceOpen = 265;        // the device is already open under another alias
constexpr int kMissingCommandString = 267;
constexpr int kBadInteger = 270;
constexpr int kMissingParameter = 273;
constexpr int kUnsupportedFunction = 274;
constexpr int kDeviceNotReady = 276;
constexpr int kOutOfRange = 282;
constexpr int kDuplicateAlias = 289;
constexpr int kMissingDeviceName = 292;
constexpr int kBadConstant = 290;
constexpr int kBadTimeFormat = 293;
constexpr int kExtraCharacters = 305;

} // namespace mci
