// The language of a first start, from the page (?lang=de): the game reads it as the
// system's language, as it would read LANG on the desktop. Runs inside the module, where
// the environment the game sees is kept.
Module.preRun = [].concat(Module.preRun || [], function () {
  if (Module.stuntcarLanguage) ENV.LC_ALL = Module.stuntcarLanguage + '.UTF-8';
});
