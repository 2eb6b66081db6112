<?php
// The processor's pure-PHP deciphering against cipher texts made by the
// program's own cipher (foundation/groundwork, EncryptWithKey): short and
// non-ASCII texts, keys past the 56-byte limit, exactly one block of text
// plus its padding block, and damaged input.

require __DIR__ . '/processor_common.php';
require BVN_RUNTIME_DIR . '/formproc/pear/encr-lib.php';

// The installation's settings key and the groundwork tests' cipher text of "secret".
$settings = json_decode(file_get_contents(__DIR__ . '/../../cmake/app-settings.json.in'), true);
$appKey = $settings['values']['PasswordCipherKey'] ?? '';
check($appKey !== '', 'the installation key is read from the settings template');

$cases = [
    // key, cipher text from the C++ cipher, plain text
    [$appKey, '7214E3E32249E4C2', 'secret'],
    ['k', 'F734AA865F121E9BED22444331321C1B', 'password'],
    ['0F1E2D3C-form-key', '6C01B48EAEAD6FBCFC72D2FDC10421F7', 'smtp-secret'],
    ['a key that is longer than fifty-six bytes for sure, really long', '2A38780BD456E9BD11E61A22067582CC5DA37FBDBE6FED8F', "J\xC3\xBCrgen 12345678"],
    ['key8', 'ED7B66848A02D65309BC3503835F0DBE', '12345678'],
];
foreach ($cases as [$key, $hex, $plain]) {
    check(bvn_decrypt_hex($hex, $key) === $plain, "deciphers to '$plain'");
    check(bvn_decrypt_hex(strtolower($hex), $key) === $plain, "lower-case hex of '$plain' deciphers too");
}
// Only the first 56 key bytes count.
$long = 'a key that is longer than fifty-six bytes for sure, really long';
check(bvn_decrypt_hex($cases[3][1], substr($long, 0, 56) . 'other tail') === $cases[3][2], 'key bytes past 56 are ignored');
check(bvn_decrypt_hex('F734AA865F121E9BED22444331321C1B', 'K') !== 'password', 'a wrong key does not give the text');

foreach (['', '7214E3E32249E4C', '7214E3E32249E4CZ', 'not hex at all!!', '7214E3E3'] as $bad) {
    check(bvn_decrypt_hex($bad, $appKey) === null, "damaged cipher text '$bad' is refused");
}
check(bvn_decrypt_hex('7214E3E32249E4C2', '') === null, 'an empty key is refused');

finish();
