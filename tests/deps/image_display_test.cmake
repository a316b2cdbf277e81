set(deps image PkgConfig::GIF)
