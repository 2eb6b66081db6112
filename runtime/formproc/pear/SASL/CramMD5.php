<?php
// Placeholder for pear/SASL/CramMD5.php: the real processor library file is installed with the form runtime.
