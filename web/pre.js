// Hands the page the file system and the browser-storage file system.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Module['FS'] = FS;
  Module['IDBFS'] = IDBFS;
});
