#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigurableParam.h"
#include "core/config/IConfigurable.h"
#include "core/lifecycle/AssetSingleton.h"

namespace Zorvo {

/// The typed parameters' link to the remote document. Its asset data maps parameter
/// names to dot-separated paths of the document ("economy.coins.multiplier"); whenever a
/// document is applied (Init, Reconfigure) the values at those paths are read into four
/// class-wide tables, which every parameter read consults: a parameter's base value is
/// its staticValue for StaticValue, else the table's value, else the game's fallback
/// (the subclass's _Get...). It registers with RemoteConfigManager in the first
/// start-up pass. Main thread only.
class ConfigurationManager : public AssetSingleton<ConfigurationManager>, public IConfigurable {
 public:
  /// A missing step of a parameter's path; the message is the step.
  class ConfigPathDoesNotExistException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  /// One mapping of asset data: the parameter and its path in the document.
  template <class T>
  struct ConfigurableParamConfig {
    T param{};
    std::string remotePath;
    void Fields(engine::FieldVisitor& v) {
      v("param", param);
      v("remotePath", remotePath);
    }
  };
  using ConfigurableBoolParamConfig = ConfigurableParamConfig<BoolParam>;
  using ConfigurableIntParamConfig = ConfigurableParamConfig<IntParam>;
  using ConfigurableFloatParamConfig = ConfigurableParamConfig<FloatParam>;
  using ConfigurableStringParamConfig = ConfigurableParamConfig<StringParam>;

  std::vector<ConfigurableBoolParamConfig> boolParamsConfig;
  std::vector<ConfigurableIntParamConfig> intParamsConfig;
  std::vector<ConfigurableFloatParamConfig> floatParamsConfig;
  std::vector<ConfigurableStringParamConfig> stringParamsConfig;

  /// The parameter's base value, before negate, offset, prefix and suffix. Read before
  /// the manager's first start-up pass, a remote parameter gets its staticValue and the
  /// read is reported once under "RemoteParams".
  static bool GetBool(const ConfigurableBool& p);
  static int GetInt(const ConfigurableInt& p);
  static float GetFloat(const ConfigurableFloat& p);
  static std::string GetString(const ConfigurableString& p);

  /// The values read from the document in force (empty before the first Init).
  static const std::map<BoolParam, bool>& remoteBoolParams();
  static const std::map<IntParam, int>& remoteIntParams();
  static const std::map<FloatParam, float>& remoteFloatParams();
  static const std::map<StringParam, std::string>& remoteStringParams();

  /// The object holding the path's last step and that step's key. Throws
  /// ConfigPathDoesNotExistException for a missing step and std::runtime_error for a
  /// step that runs through a value that is no object.
  static std::pair<const engine::JsonObject*, std::string> GetLastConfigInPath(const engine::JsonObject& config,
                                                                               const std::string& path);

  /// Becomes the instance, then registers with RemoteConfigManager (Init follows at once
  /// when the cache was applied already).
  void OnGameAwake() override;
  /// Both reload every parameter from the document.
  void Init(const Config& config) override;
  void Reconfigure(const Config& config) override;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  // The game's fallbacks for remote parameters the document does not set.
  virtual bool _GetBool(const ConfigurableBool& p) = 0;
  virtual int _GetInt(const ConfigurableInt& p) = 0;
  virtual float _GetFloat(const ConfigurableFloat& p) = 0;
  virtual std::string _GetString(const ConfigurableString& p) = 0;

 private:
  void LoadAllParams(const Config& config);
};

}  // namespace Zorvo
