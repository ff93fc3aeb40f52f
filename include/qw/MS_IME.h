// SPDX-License-Identifier: MIT
// The Japanese language service that gives readings: IFELanguage with
// its creator CoMSIMEJPN and the component TMSIMEJPN. The readings come
// from MeCab and its IPA dictionary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qw/platform/classes.h"
#include "qw/platform/export.h"
#include "qw/platform/hresult.h"

namespace qw {

// Creating the language object failed (MeCab or its dictionary could not
// be loaded); `ErrorCode` is the HRESULT.
class QW_API EOleSysError : public Exception {
 public:
  EOleSysError(const std::string& msg, HRESULT code) : Exception(msg), ErrorCode(code) {}
  HRESULT ErrorCode;
};

// The methods in their interface order.
class QW_API IFELanguage {
 public:
  virtual ~IFELanguage() = default;
  virtual HRESULT Open() = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT GetJMorphResult(uint32_t request, uint32_t cmode, const String& input, String& output) = 0;
  virtual HRESULT GetConversionModeCaps(uint32_t& caps) = 0;
  // The reading in hiragana of `length` units of `str` from `start`
  // (1-based; length -1: to the end). Fails before Open and for a range
  // outside the string.
  virtual HRESULT GetPhonetic(const String& str, int32_t start, int32_t length, String& result) = 0;
};

// Where the IPA dictionary is; empty (the default): MeCab's own choice
// (its mecabrc). Taken by the objects created after the call.
QW_API void SetMSIMEDictionary(const std::string& dir);
QW_API const std::string& MSIMEDictionary();

class QW_API CoMSIMEJPN {
 public:
  // Throws EOleSysError when MeCab or the dictionary cannot be loaded.
  static std::shared_ptr<IFELanguage> Create();
  // There are no other machines to reach: always throws EOleSysError.
  static std::shared_ptr<IFELanguage> CreateRemote(const String& MachineName);
};

// The component form. Connect creates the object when there is none yet
// (and throws as Create does); DefaultInterface connects first.
class QW_API TMSIMEJPN : public TComponent {
 public:
  explicit TMSIMEJPN(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  virtual void Connect();
  virtual void Disconnect() { FIntf.reset(); }
  void ConnectTo(std::shared_ptr<IFELanguage> svrIntf);
  // Connects when needed; throws EAssertionFailed when it could not.
  std::shared_ptr<IFELanguage> DefaultInterface();

 private:
  std::shared_ptr<IFELanguage> FIntf;
};

class QW_API EAssertionFailed : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace qw
