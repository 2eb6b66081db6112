<?php
// CRAM-MD5: the user name and the keyed digest of the server's challenge.
class Auth_SASL_CramMD5
{
    public function getResponse(string $user, string $password, string $challenge): string
    {
        return $user . ' ' . Auth_SASL_Common::hmacMD5($password, $challenge);
    }
}
