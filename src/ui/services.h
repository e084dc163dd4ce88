#pragma once
// The platform services that the program reaches through the application object.
// Each has a headless implementation (headless.h) and a Qt one (ui/qt).

#include <cstdint>
#include <optional>
#include <string>

#include "ui/str.h"

namespace ui {

enum class BoxButtons { YesNo, Ok };
enum class BoxIcon { Question, Information, Warning };
enum class BoxResult { Yes, No, Ok, Failed };  // Failed: the box could not be shown

struct MessageBoxRequest {
    String title;
    String text;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::Information;
    BoxResult defaultButton = BoxResult::Ok;
};

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    // Shows an application-modal box and waits for the respondent.
    virtual BoxResult Show(const MessageBoxRequest& request) = 0;
};

struct FileDialogRequest {
    bool save = false;
    String title;
    String defaultExt;  // without the dot, e.g. "bto"
    String filter;      // "Description|*.ext|Other|*.*" pairs
    bool overwritePrompt = false;
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool hideReadOnly = false;
};

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // The chosen path (native, UTF-8), or nothing when the respondent cancels.
    virtual std::optional<std::string> Run(const FileDialogRequest& request) = 0;
};

struct DateTime {
    int year = 1998, month = 9, day = 1;
    int hour = 10, minute = 0, second = 0, msec = 0;
};

// Days since 1899-12-30 plus the fraction of the day, as the classic date type counts.
double ToSerial(const DateTime& t);
DateTime FromSerial(double serial);

class ClockService {
  public:
    virtual ~ClockService() = default;
    virtual DateTime Now() = 0;
    // The system's short date and long time formats, e.g. "dd.MM.yyyy" and "hh:mm:ss".
    virtual String ShortDateFormat() = 0;
    virtual String LongTimeFormat() = 0;
};

// Formats t with a classic date/time pattern: d dd m mm yy yyyy h hh n nn s ss, and for the
// Qt-style patterns also M MM (month) and m mm after h (minutes). Other characters are copied.
String FormatDateTime(std::string_view pattern, const DateTime& t);

}  // namespace ui
