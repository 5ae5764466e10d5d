#pragma once

#include <QString>

class QWidget;

namespace quillory::platform {

// The two message box styles the program uses.
enum class MessageStyle {
  kOkOnly = 0,            // an OK button only
  kExclamation = 48,      // an exclamation icon and an OK button
};

// Shows a message and returns when the user has closed it. Without a title the program's own
// title, "Quillory", is shown. A seam so that tests can record messages instead of waiting.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void Show(QWidget* parent, const QString& text, MessageStyle style,
                    const QString& title = {}) = 0;
};

}  // namespace quillory::platform
