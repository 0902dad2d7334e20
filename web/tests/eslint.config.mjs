// SPDX-License-Identifier: MIT
// ESLint's recommended rules over the page's modules (web/*.js, which run in
// the browser) and its tests (web/tests/*.mjs, which run in Node.js and hand
// functions to the browser). Run from the repository's root:
//   npx --prefix web/tests eslint --config web/tests/eslint.config.mjs
import js from '@eslint/js';
import globals from 'globals';

export default [
    {files: ['web/*.js', 'web/tests/*.mjs']},
    {ignores: ['**/node_modules/', 'build*/']},
    js.configs.recommended,
    {
        files: ['web/*.js'],
        languageOptions: {ecmaVersion: 'latest', sourceType: 'module', globals: globals.browser},
    },
    {
        files: ['web/tests/*.mjs'],
        // puppeteer's evaluate runs the functions it is given in the page.
        languageOptions: {ecmaVersion: 'latest', sourceType: 'module', globals: {...globals.node, ...globals.browser}},
    },
];
