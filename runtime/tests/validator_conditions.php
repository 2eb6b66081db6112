<?php
// Condition tests as the generated configuration passes them: values with
// quotes, backslashes and "$" inside, each of the fourteen functions, "&&",
// "||" and groups. Nothing of a value is ever run.
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['formvalidator.inc', 'fm_gen_funcs.inc']);

// A rule with a condition, written as the generator writes the line.
function rule_applies(string $conditionCode, array $values): bool
{
    $line = '$validator->addValidation("f","required","need f",' . bvn_condition_arg($conditionCode) . ');';
    $scope = bvn_run_config('$validator = new FM_FormValidator();' . "\n" . $line, []);
    return $scope['validator']->ValidateValues($values) !== [];
}

$tricky = [
    'plain', 'a"b', 'ends\\', 'C:\\new\\table', '$name {${phpinfo()}}', '"q"', '\\$y', 'a") || x(',
    "O'Brien", 'a") && (b',
];
foreach ($tricky as $value) {
    $code = bvn_condition_literal('isequal', 'kind', $value);
    check(rule_applies($code, ['kind' => $value]), 'isequal holds for ' . $value);
    check(!rule_applies($code, ['kind' => $value . 'x']), 'isequal fails for another value than ' . $value);
    check(!rule_applies($code, ['kind' => '']), 'isequal fails for an empty field, value ' . $value);
}

// Each function, holding and not holding.
$functions = [
    ['isequal', 'USA', 'USA', 'usa'],
    ['contains', 'red', 'dark Red wine', 'blue'],
    ['greaterthan', '10', '10.5', '9'],
    ['lessthan', '10', '-1', '10'],
    ['ischecked_single', '', 'on', ''],
    ['is_not_checked_single', '', '', 'on'],
    ['is_checked_group', 'b', ['a', 'b'], ['a']],
    ['is_not_checked_group', 'b', ['a'], ['a', 'b']],
    ['is_selected_radio', 'M', 'M', 'F'],
    ['is_not_selected_radio', 'M', 'F', 'M'],
    ['is_selected_list_item', 'x y', ['x y', 'z'], 'z'],
    ['is_not_selected_list_item', 'x y', 'z', 'x y'],
    ['is_empty', '', '  ', 'a'],
    ['is_not_empty', '', 'a', ''],
];
foreach ($functions as [$function, $value, $holds, $fails]) {
    $code = bvn_condition_literal($function, 'e', $value);
    check(bvn_evaluate_condition(config_string_value($code), ['e' => $holds]), "$function holds");
    check(!bvn_evaluate_condition(config_string_value($code), ['e' => $fails]), "$function does not hold");
}

// The text PHP makes of the generated literal.
function config_string_value(string $code): string
{
    $scope = bvn_run_config('$c = ' . bvn_condition_arg($code) . ';', []);
    return $scope['c'];
}

// Joins and groups as rules inside conditional sections get them.
$a = bvn_condition_literal('isequal', 'kind', 'x');
$b = bvn_condition_literal('is_not_empty', 'a', '');
$c = bvn_condition_literal('is_not_empty', 'b', '');
$joined = config_string_value("$a && ($b || $c)");
check(bvn_evaluate_condition($joined, ['kind' => 'x', 'b' => '1']), 'x && (no || yes)');
check(!bvn_evaluate_condition($joined, ['kind' => 'x']), 'x && (no || no)');
check(!bvn_evaluate_condition($joined, ['kind' => 'y', 'a' => '1']), 'not x && (yes || no)');
check(bvn_evaluate_condition(config_string_value("$b || $c && $a"), ['a' => '1']), '&& binds before ||');

// A value that holds what looks like the end of its call, inside a join.
$d = bvn_condition_literal('isequal', 'kind', 'a") || (b');
$joinedValue = config_string_value("$d && $b");
check(bvn_evaluate_condition($joinedValue, ['kind' => 'a") || (b', 'a' => '1']), 'call end inside a joined value');
check(!bvn_evaluate_condition($joinedValue, ['kind' => 'a', 'a' => '1']), 'the value is not cut at its inner quote');

// Broken or foreign text is false and reported, never run.
foreach (['system("id")', 'isequal(kind,"x"', 'isequal(kind,"x") &&', 'phpinfo()', 'isequal(kind,"x")) || (1'] as $bad) {
    $error = null;
    check(!bvn_evaluate_condition($bad, ['kind' => 'x'], $error), "bad text is false: $bad");
    check($error !== null, "bad text is reported: $bad");
}
check(bvn_evaluate_condition('', []), 'no condition holds');

// Greater and less than read both sides as the page does: the visitor's
// text as the form writes numbers (empty as 0), the owner's limit as a plain
// number with a point (as the designer writes limits and older forms wrote
// them: "1.000" is 1), else as the form writes numbers.
$numbers = [
    // locale, function, limit, visitor's text, holds
    ['de-DE', 'greaterthan', '10', '12,5', true],
    ['de-DE', 'greaterthan', '100', '150,5', true],
    ['de-DE', 'greaterthan', '100', '1.500', true],
    ['de-DE', 'greaterthan', '100', '99,9', false],
    ['de-DE', 'greaterthan', '10,5', '10,4', false],
    ['de-DE', 'greaterthan', '10,5', '10,6', true],
    ['de-DE', 'greaterthan', '1.000,5', '1.000,75', true],
    ['de-DE', 'greaterthan', '10.5', '12', true],
    ['de-DE', 'greaterthan', '10', '12.5', false],
    ['de-DE', 'greaterthan', '10', '12,5 kg', false],
    ['de-DE', 'lessthan', '0', "\u{2212}2,5", true],
    ['de-DE', 'lessthan', '10', '', true],
    ['de-DE', 'greaterthan', '-1', '', true],
    ['en-US', 'greaterthan', '100', '1,500', true],
    ['en-US', 'greaterthan', '1,000', '999.5', false],
    ['en-US', 'greaterthan', '10,5', '200', false],
    ['fr-FR', 'greaterthan', '1 000', "1\u{202f}500,5", true],
    ['de-DE', 'greaterthan', '1.000', '1,5', true],
    ['de-DE', 'greaterthan', '0.250', '0,3', true],
    ['de-DE', 'greaterthan', '0.250', '251', true],
    ['de-DE', 'lessthan', '0.250', '0,2', true],
    ['de-DE', 'lessthan', '0.250', '1', false],
];
foreach ($numbers as [$locale, $function, $limit, $text, $holds]) {
    $code = config_string_value(bvn_condition_literal($function, 'amount', $limit));
    check(bvn_evaluate_condition($code, ['amount' => $text], $error, $locale) === $holds,
        "$locale: $function(\"$limit\") " . ($holds ? 'holds' : 'does not hold') . " for \"$text\"");
    check($error === null, "$locale: $function(\"$limit\") reads");
}

bvn_finish();
