#include "social/share/NativeShare.h"

#include "platform/share/ShareSheet.h"

namespace Zorvo {

void NativeShare::Share(const std::string& shareText, const std::optional<std::string>& imagePath,
                        const std::optional<std::string>& url, const std::optional<std::string>& subject,
                        const std::string& shareActionText) {
  platform::IShareSheet& sheet = platform::ShareSheet::Current();
  if (!sheet.HasSharePath()) return;
  platform::ShareIntent intent;
  intent.action = platform::ShareIntent::ACTION_SEND;
  const bool withImage = imagePath && !imagePath->empty() && !imagePath->starts_with("http");
  const std::string text = url && !url->empty() ? shareText + " " + *url : shareText;
  if (withImage) {
    intent.extras.emplace_back(platform::ShareIntent::EXTRA_STREAM, "content://" + *imagePath);
    intent.type = "image/png";
  } else {
    intent.type = "text/plain";
  }
  intent.extras.emplace_back(platform::ShareIntent::EXTRA_TEXT, text);
  if (subject && !subject->empty()) intent.extras.emplace_back(platform::ShareIntent::EXTRA_SUBJECT, *subject);
  sheet.StartChooser(intent, shareActionText);
}

}  // namespace Zorvo
