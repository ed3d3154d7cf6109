// The JavaScript linter's rules for what we write: the page's scripts and its worker, which
// run in the browser, and the browser tests and the bench, which run in node. Run by
// scripts/lint, which installs the linter from scripts/lint.d's lock file.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
    js.configs.recommended,
    {
        languageOptions: {ecmaVersion: 2022, sourceType: 'script'},
        rules: {
            'no-unused-vars': ['error', {caughtErrors: 'none'}],
            'eqeqeq': 'error',
            'no-var': 'error',
            'prefer-const': 'error',
            'strict': ['error', 'global'],
            // A test's own require('node:crypto') may share a name with the page's global.
            'no-redeclare': ['error', {builtinGlobals: false}],
        },
    },
    {
        files: ['src/page/script/*.js', 'src/page/script/*.js.in', 'src/page/site/gledost-mirror.js'],
        languageOptions: {globals: globals.browser},
    },
    {
        files: ['src/page/site/service-worker.js.in'],
        languageOptions: {globals: globals.serviceworker},
    },
    {
        files: ['eslint.config.cjs'],
        languageOptions: {globals: globals.node},
    },
    {
        files: ['tests/web/**/*.js', 'bench/web/**/*.js'],
        // Their functions for page.evaluate() run in the page.
        languageOptions: {globals: {...globals.node, ...globals.browser}},
    },
];
